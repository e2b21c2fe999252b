#pragma once
// A scripted tutorial: an ordered list of steps, each a phase that waits for a game event, a
// callback run at once, or a pause of some seconds of real time. An empty step stops the
// tutorial where it is.
#include <functional>
#include <memory>
#include <variant>
#include <vector>

#include "game/tutorial/TutorialPhase.h"

namespace game {

class BaseTutorial {
public:
    using Element =
        std::variant<std::monostate, std::shared_ptr<TutorialPhase>, std::function<void()>, float>;

    std::vector<Element> TutorialElements;

    void AppendPhase(std::shared_ptr<TutorialPhase> phase) {
        TutorialElements.emplace_back(std::move(phase));
    }
    void AppendCallback(std::function<void()> action) {
        TutorialElements.emplace_back(std::move(action));
    }
    void AppendInterval(float delaySeconds) { TutorialElements.emplace_back(delaySeconds); }
};

}  // namespace game
