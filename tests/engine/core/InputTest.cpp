/*
 * Replays scripted pointer and key events through the engine fixture and checks what Input reports
 * frame by frame. The events are queued up front, with NextFrame ending one frame's batch. Each
 * RunFrame then plays one batch, and the state is read straight after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// What Input reports in one frame: down, held, up and position.
std::string PointerState() {
    return std::string(Input::PointerDown() ? "D" : "-") + (Input::PointerHeld() ? "H" : "-") +
           (Input::PointerUp() ? "U" : "-") + "@" + std::to_string(int(Input::PointerPosition().x));
}

class InputTest : public testing_support::EngineFixture {
protected:
    std::vector<std::string> RunAndRecord(int frames) {
        std::vector<std::string> states;
        for (int i = 0; i < frames; ++i) {
            engine.RunFrame();
            states.push_back(PointerState());
        }
        return states;
    }
};

TEST_F(InputTest, PressHoldMoveReleaseAcrossFrames) {
    input().Press({10, 20});
    input().NextFrame();
    input().Move({30, 20});
    input().NextFrame();
    input().Release({40, 20});
    // The fourth frame has no events: up lasts a single frame, while the position stays where the
    // finger left.
    EXPECT_EQ(RunAndRecord(4), (std::vector<std::string>{"DH-@10", "-H-@30", "--U@40", "---@40"}));
}

TEST_F(InputTest, ATapWithinOneFrameReportsDownAndUpTogether) {
    input().Press({5, 5});
    input().Release({5, 5});
    // Held is false even in the frame of the press, because the finger is up again by the end of
    // the batch.
    EXPECT_EQ(RunAndRecord(2), (std::vector<std::string>{"D-U@5", "---@5"}));
}

TEST_F(InputTest, OnlyTheFirstTouchCounts) {
    input().Press({10, 0}, 1);
    input().NextFrame();
    input().Press({90, 0}, 2);  // a second finger: ignored
    input().Move({95, 0}, 2);
    input().NextFrame();
    // Had finger 2 counted, this release would report up in the third frame. That frame shows just
    // finger 1 moving to 15.
    input().Release({95, 0}, 2);
    input().Move({15, 0}, 1);
    input().NextFrame();
    input().Release({15, 0}, 1);
    EXPECT_EQ(RunAndRecord(4), (std::vector<std::string>{"DH-@10", "-H-@10", "-H-@15", "--U@15"}));
}

TEST_F(InputTest, KeysGoDownHeldAndUp) {
    input().KeyPress(Key::F);
    input().NextFrame();
    // The second call closes an empty batch, which gives the frame where F is held without being
    // newly down.
    input().NextFrame();
    input().KeyRelease(Key::F);
    std::vector<std::string> states;
    for (int i = 0; i < 3; ++i) {
        engine.RunFrame();
        states.push_back(std::string(Input::KeyDown(Key::F) ? "D" : "-") +
                         (Input::KeyHeld(Key::F) ? "H" : "-") + (Input::KeyUp(Key::F) ? "U" : "-"));
    }
    EXPECT_EQ(states, (std::vector<std::string>{"DH-", "-H-", "--U"}));
    EXPECT_FALSE(Input::KeyHeld(Key::G));
}

}  // namespace
