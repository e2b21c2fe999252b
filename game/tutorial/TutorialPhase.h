#pragma once
// One step of a scripted tutorial that waits for the game: what it shows (the instruction text,
// the pointing hand on a path, arrows) and the game event that ends it. The phase listens to that
// event for as long as both live; the tutorial service listens to the phase only while the
// phase is current, so a firing after the phase is over does nothing.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Lifetime.h"
#include "engine/math/Vector.h"
#include "game/tutorial/PositionSpace.h"

namespace game {

struct TutorialArrowData {
    engine::Vec3 Position;  // on the screen, in pixels
    float Rotation = 0;     // degrees about the screen's z axis
    bool PlayJumpAim = false;
};

class TutorialPhase {
public:
    static constexpr float DefaultHandSeconds = 0.4f;

    engine::Event<> EndPhaseCallback;  // raised when the bound game event fires
    std::function<void()> OnStart, OnComplete;

    bool IsTextOn = false;
    std::string Text;
    bool KeepTextWhenPhaseEnds = false;

    bool IsHandOn = false;
    std::vector<engine::Vec3> HandPath;
    PositionSpace HandPathPositionSpace = PositionSpace::World;
    bool HideHandOnTouch = false;

    bool IsHandDurationsChanged = false;
    float HandFadeDuration = DefaultHandSeconds;
    float HandScaleDuration = DefaultHandSeconds;
    float HandMoveDuration = DefaultHandSeconds;

    std::vector<TutorialArrowData> ArrowData;

    // Subscribes to `endPhaseCallback`, another object's event, for the life of both.
    TutorialPhase(engine::Event<>& endPhaseCallback, std::function<void()> onStart = {},
                  std::function<void()> onEnd = {});
    TutorialPhase(const TutorialPhase&) = delete;
    TutorialPhase& operator=(const TutorialPhase&) = delete;

    void SetText(std::string text, bool keepTextWhenPhaseEnds);
    void SetHandPath(std::vector<engine::Vec3> handPath, PositionSpace handPathPositionSpace,
                     bool hideHandOnTouch);
    void SetDurations(float fadeDuration, float scaleDuration, float moveDuration);
    void AddArrow(engine::Vec3 position, float rotation, bool playJumpAnim);

    const engine::Lifetime& Life() const { return _life; }

private:
    engine::Lifetime _life;
};

}  // namespace game
