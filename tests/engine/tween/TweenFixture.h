#pragma once
// Starts and ends every tween test with an empty manager, and gives it float properties to
// drive and a log of callbacks in the order they ran.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/Tween.h"

namespace tween_testing {

// A float a tween drives; counts its writes so "nothing written yet" can be checked.
struct Property {
    float value = 0;
    int writes = 0;

    engine::Tweener To(float end, float duration, engine::Ease ease = engine::Ease::Linear) {
        return engine::Tweens::To([this] { return value; },
                                  [this](float v) {
                                      value = v;
                                      ++writes;
                                  },
                                  end, duration)
            .SetEase(ease);
    }
};

class TweenTest : public ::testing::Test {
protected:
    TweenTest() { engine::Tweens::Clear(); }
    ~TweenTest() override { engine::Tweens::Clear(); }

    static void Step(double dt) { engine::Tweens::Update(dt, dt); }
    // A callback that appends `entry` to the log.
    std::function<void()> Logs(std::string entry) {
        return [this, entry] { log.push_back(entry); };
    }

    std::vector<std::string> log;
};

}  // namespace tween_testing
