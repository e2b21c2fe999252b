#include "game/ui/DebugService.h"

#include "engine/core/Input.h"
#include "game/app/GameManager.h"

namespace game {

void DebugService::Init(codebase::Container& container) {
    MyGameMonoService::Init(container);
    _menuLocator = Locator();
}

void DebugService::Update() {
    if (!engine::Input::KeyDown(engine::Key::F1)) return;
    if (_menuOpen)
        CloseMenu();
    else
        OpenMenu();
}

void DebugService::OpenMenu() {
    if (_menuOpen) return;
    _menuOpen = true;
    _gameManager->Pause();
}

void DebugService::CloseMenu() {
    if (!_menuOpen) return;
    _menuOpen = false;
    _gameManager->Resume();
}

}  // namespace game
