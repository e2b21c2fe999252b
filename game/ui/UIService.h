#pragma once
// The in-game interface: panels, gain texts, confetti and the win and fail openings.
#include "game/app/GameMonoService.h"

namespace game {

class UIService : public MyGameMonoService {
public:
    // Shows the tap-to-skip button: every task is done while the board still resolves.
    void OpenTapToSkip() { _isTapToSkipOpen = true; }
    bool IsTapToSkipOpen() const { return _isTapToSkipOpen; }

private:
    bool _isTapToSkipOpen = false;
};

}  // namespace game
