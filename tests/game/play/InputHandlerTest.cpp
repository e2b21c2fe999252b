/*
 * Feeds scripted presses, slides and releases to the input handler and compares the events it
 * raises with an expected list. A press that hits a stack leads to stack events, one on empty
 * space to camera events, and one on a blocking interface element to neither; the choice made at
 * the press holds until the release. Input can also be switched off by pauses and by a running
 * player action, and the later tests check which request turns it on again. The log keeps one
 * entry per event, so a duplicated or missing frame shows up as a wrong count.
 */
#include "game/play/InputHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/app/GameManager.h"
#include "game/play/ComboService.h"
#include "game/play/PlayFixture.h"
#include "game/ui/InGamePanel.h"
#include "game/ui/SettingsService.h"
#include "game/ui/UIService.h"
#include "tests/game/play/ActionFixture.h"

using namespace engine;
using namespace game;

namespace {

// Subscribes to the stack and camera events in one log, so an event of the wrong kind breaks a
// comparison too. Stacks stand at x = 1 and x = 3, and the tests press the first.
class InputHandlerTest : public testing_support::PlayFixture {
protected:
    void SetUp() override {
        Play(RowLevel({{}, {0, 1}, {}, {2}, {}}));
        InputHandler& input = Input();
        input.OnTileBaseClicked.Add([this](HexTileBase* c, Vec3) { Note("click", c); });
        input.OnTileBaseDrag.Add([this](HexTileBase* c, Vec3) { Note("drag", c); });
        input.OnTileBaseReleased.Add([this](HexTileBase* c) { Note("release", c); });
        input.OnCameraDragStart.Add([this](Vec3 at) {
            log.push_back("camera start");
            cameraStartAt = at;
        });
        input.OnCameraDrag.Add([this](Vec3) { log.push_back("camera drag"); });
        input.OnCameraDragEnd.Add([this] { log.push_back("camera end"); });
    }
    void Note(const char* what, HexTileBase* cell) {
        // Compares addresses: cell 1 is logged as "stack", while another cell, or none, becomes
        // "other" and fails the expected list.
        log.push_back(std::string(what) + (cell == &Cell(1) ? " stack" : " other"));
    }
    static std::vector<std::string> Times(const std::string& entry, int count) {
        return std::vector<std::string>(size_t(count), entry);
    }
    // Takes its first list by value and appends to that copy, so calls can be nested: a click,
    // then three drags, then a release give a list of five entries.
    static std::vector<std::string> Then(std::vector<std::string> a,
                                         const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }

    std::vector<std::string> log;
    Vec3 cameraStartAt;
};

TEST_F(InputHandlerTest, APressOnAStackReportsItEveryHeldFrameAndAtTheRelease) {
    Press(OnStack(Cell(1)));
    Hold(2);
    Release();
    // Three drags: one in the frame of the press and one for each of the two held frames. The
    // release frame adds none.
    EXPECT_EQ(log, Then({"click stack"}, Then(Times("drag stack", 3), {"release stack"})));
}

// An interface element that takes the pointer keeps the press from the board behind it, so
// neither a stack event nor a camera event goes out; elements that let the pointer through do
// not.
TEST_F(InputHandlerTest, APressOnTheInterfaceNeverReachesTheStackBehindIt) {
    // Both switches must be on for the cover to block. Each is turned off alone in one case, so
    // either is shown to be enough to let the press through.
    struct CoverCase {
        bool raycastTarget;
        bool groupBlocks;
        bool reachesStack;
        const char* why;
    };
    const CoverCase cases[] = {
        {true, true, false, "a plain interface image over the stack"},
        {false, true, true, "an image that takes no pointer"},
        {true, false, true, "under a group that lets the pointer through"},
    };
    const Vec2 onStack = OnStack(Cell(1));
    GameObject* popUps = CurrentScene().Find("PopUpCanvas");
    ASSERT_NE(popUps, nullptr);
    for (const CoverCase& c : cases) {
        SCOPED_TRACE(c.why);
        GameObject* cover = CurrentScene().Create("Cover", &popUps->transform());
        EnsureRectTransform(*cover).SetSizeDelta({200, 200});
        cover->transform().SetPosition({onStack.x, onStack.y, 0});
        cover->AddComponent<Image>()->SetRaycastTarget(c.raycastTarget);
        cover->AddComponent<CanvasGroup>()->SetBlocksRaycasts(c.groupBlocks);
        log.clear();
        Press(onStack);
        // Two frames of sliding plus the press frame give the three drags expected when the stack
        // is reached. The slide of 40 is short against the cover's size of 200, so the pointer
        // does not simply leave it.
        Slide(onStack + Vec2(0, 40), 2);
        Release();
        if (c.reachesStack)
            EXPECT_EQ(log, Then({"click stack"}, Then(Times("drag stack", 3), {"release stack"})));
        else
            EXPECT_TRUE(log.empty()) << log.front();
        // Takes this cover out of the way; otherwise the blocking one from the first case would
        // still stop the presses of the next two.
        cover->SetActive(false);
    }
}

TEST_F(InputHandlerTest, TheComboLabelOverTheBoardLetsPressesThrough) {
    Transform& label = Service<ComboService>().comboText->transform();
    const Vec2 onStack = OnStack(Cell(1));
    // Full scale makes the label really lie over the press point, whatever scale it has between
    // combos.
    label.SetLocalScale(Vec3::One());
    label.SetPosition({onStack.x, onStack.y, 0});
    Press(onStack);
    Release();
    EXPECT_EQ(log, (std::vector<std::string>{"click stack", "drag stack", "release stack"}));
}

TEST_F(InputHandlerTest, APressOnEmptySpaceDrivesTheCameraEventsAndNoStackEventUntilTheNextPress) {
    const Vec2 nowhere(60, 300);  // clear of the board and of the interface
    Press(nowhere);
    Slide(OnStack(Cell(1)), 3);  // passing over a stack changes nothing
    Release();
    // Four camera drags: one in the press frame and three from the slide. None turns into a stack
    // event, although the finger ends on a stack.
    EXPECT_EQ(log, Then({"camera start"}, Then(Times("camera drag", 4), {"camera end"})));
    EXPECT_EQ(cameraStartAt, Vec3(nowhere.x, nowhere.y, 0)) << "the pointer's screen position";
    log.clear();
    Press(OnStack(Cell(1)));
    Release();
    EXPECT_EQ(log, (std::vector<std::string>{"click stack", "drag stack", "release stack"}));
}

TEST_F(InputHandlerTest, TheClickReportsThePointersPointOnTheDragPlane) {
    Vec3 reported;
    Input().OnTileBaseClicked.Add([&](HexTileBase*, Vec3 at) { reported = at; });
    const Vec2 pointer = OnStack(Cell(1));
    Press(pointer);
    Ray ray = Camera::Main()->ScreenPointToRay({pointer.x, pointer.y, 0});
    EXPECT_NEAR(reported.y, DragAltitude, 1e-4f);
    // Projecting the point back must give the pointer's pixel. Together with the fixed height this
    // pins down all three coordinates without repeating the plane calculation.
    Vec3 back = Camera::Main()->WorldToScreenPoint(reported);
    EXPECT_NEAR(back.x, pointer.x, 0.01f);
    EXPECT_NEAR(back.y, pointer.y, 0.01f);
    // Needed because a point behind the camera can project to the same pixel, so the check above
    // would accept it.
    EXPECT_GT(Vec3::Dot(reported - ray.origin, ray.direction), 0) << "in front of the camera";
}

TEST_F(InputHandlerTest, PauseStopsInputAndTheLastResumeStartsItAgain) {
    GameManager& manager = Service<GameManager>();
    ASSERT_TRUE(Input().IsInputsOn()) << "on once the level is under way";
    // Pauses are counted: two requests need two resumes, and the first resume leaves input off.
    manager.Pause();
    manager.Pause();
    EXPECT_FALSE(Input().IsInputsOn());
    // This press falls in the pause and is lost, not kept for later: the final log holds only the
    // events of the press after the last resume.
    Press(OnStack(Cell(1)));
    Release();
    manager.Resume();
    EXPECT_FALSE(Input().IsInputsOn()) << "a pause request is still open";
    EXPECT_TRUE(log.empty());
    manager.Resume();
    EXPECT_TRUE(Input().IsInputsOn());
    Press(OnStack(Cell(1)));
    Release();
    EXPECT_EQ(log, (std::vector<std::string>{"click stack", "drag stack", "release stack"}));
}

TEST_F(InputHandlerTest, SwitchingInputOnTwiceRunsOneRoutine) {
    // Input is already on here, so this asks for a second routine. Off and on then follow with no
    // frame between them, where the old routine could still be alive.
    Input().SetInputsOn(true);
    Input().SetInputsOn(false);
    Input().SetInputsOn(true);
    Input().SetInputsOn(true);
    Press(OnStack(Cell(1)));
    Release();
    // Two routines would each report the press, giving every entry twice.
    EXPECT_EQ(log, (std::vector<std::string>{"click stack", "drag stack", "release stack"}));
}

class InputDuringActionTest : public play_testing::ActionFixture {
protected:
    // A press and release on the middle of `button`, as a player's tap.
    void Tap(const Button& button) {
        Vec2 at = button.GetRectTransform().ScreenPosition();
        // Press and release are both scripted before the frame runs, so the whole tap takes a
        // single RunFrame().
        engine.Script()->Press(at);
        engine.Script()->Release(at);
        engine.RunFrame();
    }
    Button& SettingsClose() {
        for (Button* b : Service<SettingsService>()
                             .settingsPopup->gameObject()
                             .GetComponentsInChildren<Button>())
            if (b->gameObject().Name() == "CloseButton") return *b;
        // Records a failure without stopping the test. The return below is there because the
        // function must yield a reference.
        ADD_FAILURE() << "the settings pop-up has no close button";
        return *Service<UIService>().InGame()->settingsButton;
    }
};

TEST_F(InputDuringActionTest, ClosingThePopUpMidActionLeavesInputOffUntilTheActionEnds) {
    PlayRow({{1, 1}, {}, {1}, {}, {2}});
    // The dropped pair of color 1 lands beside the single tile of the same color, which starts the
    // transfer needed for this test.
    DragStack(Cell(0), Cell(1));  // cell 1 is to collect cell 2's tile
    engine.RunFrame();
    // The pop-up must be opened while the action runs, so the test stops here if it has already
    // ended.
    ASSERT_TRUE(Controller().IsPlaying());
    Tap(*Service<UIService>().InGame()->settingsButton);
    ASSERT_TRUE(Service<GameManager>().IsPaused());
    Tap(SettingsClose());
    ASSERT_FALSE(Service<GameManager>().IsPaused());
    EXPECT_FALSE(Input().IsInputsOn()) << "the board is still resolving";

    // A grab of the stack being collected into, held through the transfer, takes nothing.
    Press(OnStack(Cell(1)));
    // Held over a free cell for a second, so a grab wrongly taken would have a target and could
    // disturb the transfer.
    Slide(HoldOver(Cell(3)));
    Hold(60);
    EXPECT_FALSE(Drag().IsDragging());
    Release();
    ASSERT_TRUE(FinishAction());
    // The two dropped tiles and the one from cell 2 make three on cell 1; the refused grab moved
    // nothing.
    EXPECT_EQ(Board(), (Stacks{{}, {1, 1, 1}, {}, {}, {2}}));
    EXPECT_TRUE(Input().IsInputsOn());

    // The first drag was move 1, so this one is move 2, and the refused grab between them counted
    // none.
    DragStack(Cell(4), Cell(3));
    EXPECT_EQ(Drag().MoveCount(), 2) << "the level plays on";
}

TEST_F(InputDuringActionTest, AnInputRoutineEndedByAnErrorStartsAgainWhenInputIsAskedOn) {
    StartRow({{}, {0, 1}, {}});
    int clicks = 0;
    Input().OnTileBaseClicked.Add([&](HexTileBase*, Vec3) {
        // Fails on the first click only, so the second press can prove that a new routine is
        // running.
        if (++clicks == 1) engine::Check(false, "a handler fails on the first press");
    });
    Press(OnStack(Cell(1)));
    Release();
    ASSERT_EQ(clicks, 1);
    ASSERT_TRUE(Input().IsInputsOn()) << "the flag outlives the routine";
    // The flag is already on, yet this call must start a routine because the old one is dead.
    // While a routine is alive the same call must start none.
    Input().SetInputsOn(true);
    Press(OnStack(Cell(1)));
    Release();
    EXPECT_EQ(clicks, 2);
}

}  // namespace
