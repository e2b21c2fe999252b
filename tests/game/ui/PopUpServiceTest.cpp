/*
 * Checks the queue that opens pop-ups one at a time and keeps the game paused for as long as one
 * is open. Each test queues requests that log their own opening, then reports closings with
 * OnPopUpClosed, which is what lets the next request run. The log shows the order of opening and
 * the state of the pause at that moment. A game has to be started with Play first, since the queue
 * and the manager are services of its scene.
 */
#include "game/ui/PopUpService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiSceneFixture.h"

using namespace engine;
using namespace game;

namespace {

class PopUpServiceTest : public testing_support::UiSceneFixture {
protected:
    PopUpService& PopUps() { return Service<PopUpService>(); }
    // A request that logs its opening and whether the game was paused then.
    PopUpService::OpenAction Logging(std::string name) {
        // The name is captured by value, because a waiting request runs long after the call that
        // made it has returned.
        return [this, name] { opened.push_back(name + (Manager().IsPaused() ? " paused" : "")); };
    }
    std::vector<std::string> opened;
};

TEST_F(PopUpServiceTest, TwoRequestsOpenOneAfterTheOtherAndTheGamePausesExactlyWhileOneIsOpen) {
    Play();
    std::vector<std::string> flow;
    Manager().onPause.Add([&] { flow.push_back("pause"); });
    Manager().onResume.Add([&] { flow.push_back("resume"); });

    PopUps().OpenPopUp(Logging("first"), false);
    PopUps().OpenPopUp(Logging("second"), false);
    EXPECT_EQ(opened, (std::vector<std::string>{"first paused"})) << "the second waits its turn";
    // A waiting request already counts as a pause request, so closing the first pop-up leaves one
    // and the game does not resume in between.
    EXPECT_EQ(Manager().PauseRequestCount(), 2);

    PopUps().OnPopUpClosed();
    EXPECT_EQ(opened, (std::vector<std::string>{"first paused", "second paused"}));
    EXPECT_TRUE(Manager().IsPaused()) << "the second is open";

    PopUps().OnPopUpClosed();
    EXPECT_FALSE(Manager().IsPaused());
    EXPECT_FALSE(PopUps().IsOn());
    EXPECT_EQ(PopUps().PendingCount(), 0u);
    // One pause and one resume for two pop-ups: listeners see a single unbroken break.
    EXPECT_EQ(flow, (std::vector<std::string>{"pause", "resume"}));
}

TEST_F(PopUpServiceTest, APriorRequestJumpsTheLineButNeverTheOpenPopUp) {
    Play();
    PopUps().OpenPopUp(Logging("open"), false);
    PopUps().OpenPopUp(Logging("waiting"), false);
    PopUps().OpenPopUp(Logging("prior"), true);
    // The prior request goes ahead of "waiting" but does not open over "open", so three requests
    // have led to one opening.
    ASSERT_EQ(opened.size(), 1u);
    PopUps().OnPopUpClosed();
    PopUps().OnPopUpClosed();
    PopUps().OnPopUpClosed();
    EXPECT_EQ(opened, (std::vector<std::string>{"open paused", "prior paused", "waiting paused"}));
    EXPECT_FALSE(Manager().IsPaused());
}

// A pop-up that opens another from its own opening: the second waits for the first to close.
TEST_F(PopUpServiceTest, ARequestMadeWhileOpeningWaitsForTheCloseOfTheOneOpening) {
    Play();
    PopUps().OpenPopUp(
        [&] {
            opened.push_back("outer");
            PopUps().OpenPopUp(Logging("inner"), false);
        },
        false);
    EXPECT_EQ(opened, (std::vector<std::string>{"outer"}));
    PopUps().OnPopUpClosed();
    EXPECT_EQ(opened, (std::vector<std::string>{"outer", "inner paused"}));
}

}  // namespace
