/*
 * Builds the combo label under the main canvas and hands it, with its colours, to the combo
 * service. It has to run before ComboService::Init, which checks that both are set.
 */
#include "game/play/ComboContent.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/play/ComboService.h"

namespace game {

namespace {

engine::GameObject& MainCanvas(engine::Scene& scene) {
    if (engine::GameObject* found = scene.Find("MainCanvas")) return *found;
    engine::GameObject* canvas = scene.Create("MainCanvas");
    canvas->AddComponent<engine::Canvas>();
    return *canvas;
}

}  // namespace

void InstallComboContent(engine::Scene& scene, ComboService& combo) {
    engine::GameObject* label = scene.Create("ComboText", &MainCanvas(scene).transform());
    auto* text = label->AddComponent<engine::Text>();
    engine::RectTransform& rect = *label->GetComponent<engine::RectTransform>();
    rect.SetSizeDelta({800, 160});
    rect.SetAnchoredPosition({0, 420});
    text->SetFontSize(96);
    text->SetRaycastTarget(false);  // it shows over the board; presses go to the stacks
    combo.comboText = text;
    // The service picks a colour by claim count minus one, wrapping after the last: two claims
    // take the second colour, six claims the first again.
    combo.colors = {engine::Color::Hex(0xFFD23F), engine::Color::Hex(0xFF8C42),
                    engine::Color::Hex(0xFF5E78), engine::Color::Hex(0xB86BFF),
                    engine::Color::Hex(0x4FC3F7)};
}

}  // namespace game
