#pragma once
// The queue of modal panels: one open at a time, the game paused while any is open or waiting.
// Every request sends one pause request at once; a pop-up reports with OnPopUpClosed when it has
// finished closing, which sends one resume request and opens the next in line. A pop-up that
// never reports (the win panels end in a scene reload) keeps the queue blocked for the scene.
#include <cstdint>
#include <functional>
#include <vector>

#include "game/app/GameMonoService.h"

namespace game {

class PopUpService final : public MyGameMonoService {
public:
    // Opens one panel; it is called when the panel's turn comes.
    using OpenAction = std::function<void()>;

    void Init(codebase::Container& container) override;

    // A prior request goes to the front of the waiting line; the one open stays open.
    void OpenPopUp(OpenAction onOpen, bool isPrior);
    // Called by the open pop-up once it has finished closing.
    void OnPopUpClosed();

    bool IsOn() const { return _isOn; }
    // Requests not yet closed, the open one included.
    size_t PendingCount() const { return _popUpActionList.size(); }

private:
    struct PopUpAction {
        uint64_t id = 0;
        OpenAction open;
    };
    void OpenNext();

    std::vector<PopUpAction> _popUpActionList;  // waiting and current, in opening order
    uint64_t _currentPopUpAction = 0;           // id of the open one; 0 when idle
    uint64_t _nextId = 0;
    bool _isOn = false;
};

}  // namespace game
