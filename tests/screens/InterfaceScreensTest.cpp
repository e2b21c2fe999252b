// The interface's panels as a player sees them, drawn headless: the in-game row, the win panel
// with its roulette, the fail panel, the settings pop-up, the boss offer and a toast. Checked
// for structure (each panel's main button is drawn in its colour where the pointer would press
// it); the pictures stay in the build folder for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>

#include "codebase/ui/ToastService.h"
#include "engine/core/Screen.h"
#include "engine/gl/Renderer.h"
#include "engine/gl/Screenshot.h"
#include "engine/sdl/Window.h"
#include "engine/ui/Image.h"
#include "game/ui/SettingsService.h"
#include "game/ui/UiBuilder.h"
#include "game/ui/UiSceneFixture.h"
#include "screens/ScreenCapture.h"

namespace {

using namespace engine;
using namespace game;

class InterfaceScreensTest : public testing_support::UiSceneFixture {
protected:
    std::vector<uint8_t> Save(const std::string& name) { return capture.Save(name); }
    // How far the colour drawn just inside the left end of `button`, clear of its label and its
    // rounded corners, is from its own colour.
    int Mismatch(const std::vector<uint8_t>& pixels, const Button& button) {
        RectTransform& rect = button.GetRectTransform();
        auto corners = rect.WorldCorners();
        Vec2 at{corners[0].x + (corners[3].x - corners[0].x) * 0.06f,
                (corners[0].y + corners[1].y) / 2};
        int w = capture.Width(), h = capture.Height();
        int x = std::clamp(static_cast<int>(at.x * w / Screen::Width()), 0, w - 1);
        int y = std::clamp(h - 1 - static_cast<int>(at.y * h / Screen::Height()), 0, h - 1);
        const uint8_t* p = &pixels[(static_cast<size_t>(y) * w + x) * 4];
        Color c = button.GetComponent<Image>()->GetColor();
        return std::abs(p[0] - int(c.r * 255)) + std::abs(p[1] - int(c.g * 255)) +
               std::abs(p[2] - int(c.b * 255));
    }

    testing_support::ScreenCapture capture{engine};
};

TEST_F(InterfaceScreensTest, TheInGameRowUnderTheTaskBar) {
    Play(4);
    engine.RunFrames(10);
    auto pixels = Save("ui-in-game.png");
    EXPECT_LT(Mismatch(pixels, *Ui().InGame()->settingsButton), 60);
    EXPECT_LT(Mismatch(pixels, *Ui().InGame()->retryButton), 60);
}

TEST_F(InterfaceScreensTest, TheWinPanelWithItsRoulette) {
    remote->ints["_firstLevelOfRewardedLevelEnd"] = 1;
    Play(4);
    Manager().Win();
    ASSERT_TRUE(RunUntil([&] { return Ui().winPanel->rewardedClaimButton->IsInteractable(); }, 6));
    engine.RunFrames(10);
    auto pixels = Save("ui-win.png");
    EXPECT_LT(Mismatch(pixels, *Ui().winPanel->rewardedClaimButton), 60);
    EXPECT_LT(Mismatch(pixels, *Ui().winPanel->claimButton), 60);
}

TEST_F(InterfaceScreensTest, TheFailPanelOutOfSpace) {
    Play(4);
    Manager().SetFailType(FailTypes::OutOfSpace);
    Manager().Fail();
    engine.RunSeconds(0.7);
    auto pixels = Save("ui-fail.png");
    EXPECT_LT(Mismatch(pixels, *Ui().failPanel->playOnButton), 60);
    EXPECT_LT(Mismatch(pixels, *Ui().failPanel->retryButton), 60);
}

TEST_F(InterfaceScreensTest, TheSettingsPopUp) {
    Play(4);
    Service<SettingsService>().Open();
    engine.RunSeconds(0.4);
    Save("ui-settings.png");
    SUCCEED();
}

TEST_F(InterfaceScreensTest, TheBossOfferAndAToast) {
    remote->texts["_bossLevelList"] = "9,10";
    engine::CurrentPrefs().SetInt(testing_support::LevelKey, 9);
    StartGame();
    Service<codebase::ToastService>().ShowMessage(
        "Stacks on the holder having black ball can not be moved!", 0.1f, 4);
    engine.RunSeconds(0.5);
    Save("ui-toast.png");
    engine.RunSeconds(1.1);
    auto pixels = Save("ui-boss-offer.png");
    EXPECT_LT(Mismatch(pixels, *Ui().InGame()->bossLevelStartNoThanksButton), 60);
}

}  // namespace
