/*
 * Toggles a debug window that holds the game paused while it is open. F1 leads to OpenMenu or
 * CloseMenu, and _menuOpen makes a repeated call to either do nothing, so each Pause is matched by
 * at most one Resume. While open, the overlay calls DrawMenu through a drawer that refers to this
 * object.
 */
#include "game/ui/DebugService.h"

#ifndef HIVESTACK_NO_DEBUG_MENU
#include <imgui.h>
#endif

#include <string>
#include <variant>

#include "engine/core/DebugOverlay.h"
#include "engine/core/Input.h"
#include "game/app/GameManager.h"
#include "game/app/RCHelper.h"
#include "game/app/RemoteKeys.h"
#include "game/level/PlayerInventory.h"

namespace game {

void DebugService::Init(codebase::Container& container) {
    MyGameMonoService::Init(container);
    _menuLocator = Locator();
}

void DebugService::Update() {
#ifndef HIVESTACK_NO_DEBUG_MENU  // a build without the overlay (the browser's) has no menu
    if (!engine::Input::KeyDown(engine::Key::F1)) return;
    if (_menuOpen)
        CloseMenu();
    else
        OpenMenu();
#endif
}

void DebugService::OpenMenu() {
    if (_menuOpen) return;
    _menuOpen = true;
    _gameManager->Pause();
    engine::DebugOverlay::SetDrawer([this] { DrawMenu(); });
}

void DebugService::CloseMenu() {
    if (!_menuOpen) return;
    _menuOpen = false;
    engine::DebugOverlay::ClearDrawer();
    _gameManager->Resume();
}

void DebugService::OnDestroy() {
    // The drawer captured this, so it must not stay registered once the service is gone.
    if (_menuOpen) engine::DebugOverlay::ClearDrawer();
}

#ifndef HIVESTACK_NO_DEBUG_MENU
namespace {
// The field's type picks both the getter and the variant alternative; if the two disagree,
// std::get throws. The field's own default goes along as the fallback.
std::string CurrentValue(const codebase::RemoteField& field) {
    const RCHelper& rc = RCHelper::Instance();
    switch (field.type) {
        case codebase::RcType::Int:
            return std::to_string(rc.GetInt(field.key, std::get<int>(field.defaultValue)));
        case codebase::RcType::Float:
            return std::to_string(rc.GetFloat(field.key, std::get<float>(field.defaultValue)));
        case codebase::RcType::String:
            return rc.GetString(field.key, std::get<std::string>(field.defaultValue));
    }
    return {};
}
}  // namespace
#endif

void DebugService::DrawMenu() {
#ifndef HIVESTACK_NO_DEBUG_MENU
    ImGui::SetNextWindowSize(ImVec2(420, 560), ImGuiCond_FirstUseEver);
    if (!ImGui::Begin("Debug (F1 closes)")) {
        // ImGui wants End after every Begin, even when Begin returns false for a collapsed window.
        ImGui::End();
        return;
    }
    // Without an inventory the counters and the coin button are left out, while the remote values
    // still show.
    if (PlayerInventory* inventory = MainInventory()) {
        ImGui::Text("Level counter  %d", inventory->GetAmount<LevelItem>());
        ImGui::Text("Coins          %d", inventory->GetAmount<CoinItem>());
        ImGui::Text("Last boss      %d", inventory->GetAmount<LastBossLevelItem>());
        ImGui::Text("Last played    %d", inventory->GetAmount<LastPlayedLevelItem>());
        if (ImGui::Button("+100 coins")) inventory->AddAmount<CoinItem>(100);
    }
    if (ImGui::CollapsingHeader("Remote values", ImGuiTreeNodeFlags_DefaultOpen)) {
        for (const codebase::RemoteField& field : RemoteKeys)
            ImGui::Text("%-30s %s", field.key.c_str(), CurrentValue(field).c_str());
    }
    ImGui::End();
#endif
}

}  // namespace game
