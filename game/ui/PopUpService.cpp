/*
 * Runs pop-up requests one after another from a list, matching the pause of each request with a
 * resume at its close. OpenPopUp and OnPopUpClosed both end in OpenNext, which does nothing while
 * one is open.
 */
#include "game/ui/PopUpService.h"

#include <algorithm>

#include "game/app/BaseGameManager.h"

namespace game {

void PopUpService::Init(codebase::Container& container) {
    MyGameMonoService::Init(container);
    _popUpActionList.clear();
    _currentPopUpAction = 0;
    _isOn = false;
}

void PopUpService::OpenPopUp(OpenAction onOpen, bool isPrior) {
    _gameManager->Pause();
    PopUpAction action{++_nextId, std::move(onOpen)};
    if (isPrior)
        _popUpActionList.insert(_popUpActionList.begin(), std::move(action));
    else
        _popUpActionList.push_back(std::move(action));
    OpenNext();
}

void PopUpService::OnPopUpClosed() {
    _gameManager->Resume();
    _isOn = false;
    // Removed by id, because a prior request may stand before the open one: with 1 open and 2
    // prior the list is 2, 1, and closing must drop 1.
    std::erase_if(_popUpActionList,
                  [this](const PopUpAction& a) { return a.id == _currentPopUpAction; });
    _currentPopUpAction = 0;
    OpenNext();
}

void PopUpService::OpenNext() {
    if (_popUpActionList.empty() || _isOn) return;
    // Marked as open before the call, so a request made inside it waits in line.
    _isOn = true;
    const PopUpAction& first = _popUpActionList.front();
    _currentPopUpAction = first.id;
    OpenAction open = first.open;  // the call may change the list
    if (open) open();
}

}  // namespace game
