#pragma once
// The game's toast: a banner that drops in from above the top edge of its holder (a strip at the
// top of the screen), stays a second of real time and goes back up. The durations it is given
// are ignored.
#include "codebase/ui/ToastMessage.h"

namespace game {

class TopToast final : public codebase::ToastMessage {
public:
    static constexpr float SlideSeconds = 0.1f;
    static constexpr float StaySeconds = 1;  // real time
    static constexpr float Height = 165;

    void ShowAnimation() override;
    void CloseAnimation() override;
};

}  // namespace game
