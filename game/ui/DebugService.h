#pragma once
// The developer's debug menu: it pauses the game while open. F1 opens and closes it; the window
// draws its content (the remote keys with their current values and the inventory counters).
#include "game/app/GameMonoService.h"

namespace game {

class DebugService : public MyGameMonoService {
public:
    void Init(codebase::Container& container) override;
    void Update() override;

    bool IsMenuOpen() const { return _menuOpen; }
    void OpenMenu();
    void CloseMenu();
    codebase::ServiceLocator* MenuLocator() const { return _menuLocator; }
    void OnDestroy() override;

private:
    // The menu's window: the remote keys with their current values and the player's counters.
    void DrawMenu();

    codebase::ServiceLocator* _menuLocator = nullptr;
    bool _menuOpen = false;
};

}  // namespace game
