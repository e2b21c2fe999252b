/*
 * Checks the window layer from its plain calculations up to the whole run loop. Tables of numbers
 * cover the letterbox, the parsing, remembering and fitting of window sizes, and the frame pacer,
 * none of which needs a window. Headless windows then show how events change fullscreen, layout
 * and the close request, and how the picture's size reaches Screen. Screen outlives each window,
 * so those that check or may change it reset it at the end. The last test runs the loop for a few
 * frames and looks at the file it leaves behind.
 */
#include "engine/sdl/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Screen.h"
#include "engine/sdl/FramePacer.h"
#include "engine/sdl/Run.h"
#include "sdl/HeadlessFrame.h"

using namespace engine;
using namespace engine::gl;
using namespace engine::sdl;

namespace {

TEST(LetterboxTest, ThePortraitPictureIsCentredWithBars) {
    struct FitCase {
        const char* why;
        int windowW, windowH, drawableW, drawableH;
        PixelRect content;
    };
    // Content is x, y, width, height in drawable pixels. At 1000 x 960 the height limits the
    // picture: 960 * 9 / 16 = 540 wide, leaving (1000 - 540) / 2 = 230 on each side. At 101 x 100
    // the width 56.25 becomes 56, with 22 pixels left of it and 23 right. A window of no size
    // still yields 1 x 1, so the picture's width and height are never zero.
    const FitCase cases[] = {
        {"a 9:16 window is all picture", 540, 960, 540, 960, {0, 0, 540, 960}},
        {"a wide window has bars left and right", 1000, 960, 1000, 960, {230, 0, 540, 960}},
        {"a tall window has bars above and below", 540, 1200, 540, 1200, {0, 120, 540, 960}},
        {"a double-density drawable doubles the picture", 540, 960, 1080, 1920, {0, 0, 1080, 1920}},
        {"odd sizes round to the nearest pixel", 101, 100, 101, 100, {22, 0, 56, 100}},
        {"a collapsed window still has a pixel", 0, 0, 0, 0, {0, 0, 1, 1}},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(Letterbox::Fit(c.windowW, c.windowH, c.drawableW, c.drawableH).content,
                  c.content);
    }
}

TEST(LetterboxTest, WindowPointsMapToPicturePixelsWithYUp) {
    Letterbox box = Letterbox::Fit(1000, 960, 2000, 1920);
    // Two pixels to a point and a left bar of 460 pixels: 230 * 2 - 460 = 0 and 770 * 2 - 460 =
    // 1080. Window y runs down, so 960 is the picture's bottom, 0.
    EXPECT_EQ(box.WindowToContent(230, 960), Vec2(0, 0));
    EXPECT_EQ(box.WindowToContent(770, 0), Vec2(1080, 1920));
    // 100 * 2 - 460 = -260: points in a bar are not clamped to the picture's edge, so callers can
    // tell that they are outside.
    EXPECT_LT(box.WindowToContent(100, 480).x, 0) << "a point in a bar lies outside the picture";
}

TEST(CommandLineTest, SizesParseOrAreRefused) {
    struct SizeCase {
        const char* text;
        std::optional<Vec2> size;
    };
    // The whole text must be two numbers around one x of either case: a third number or even a
    // trailing space refuses it. Sizes too small or too large are refused rather than clamped, and
    // so is a number that does not fit in 32 bits.
    const SizeCase cases[] = {{"540x960", Vec2(540, 960)},
                              {"1080X1920", Vec2(1080, 1920)},
                              {"540", std::nullopt},
                              {"540x960x2", std::nullopt},
                              {"80x960", std::nullopt},
                              {"axb", std::nullopt},
                              {"540x96000", std::nullopt},
                              {"", std::nullopt},
                              {"4096x4096", Vec2(4096, 4096)},
                              {"16384x16384", std::nullopt},
                              {"99999999999x960", std::nullopt},
                              {"540x960 ", std::nullopt}};
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseSize(c.text), c.size);
    }
}

TEST(WindowSizeFileTest, OnlyASensibleRememberedSizeIsUsed) {
    std::filesystem::path file = sdl_testing::OutputFolder() / "window-size-test.txt";
    // An ofstream does not create missing folders; without this nothing would be written and the
    // first case would fail.
    std::filesystem::create_directories(file.parent_path());
    struct FileCase {
        const char* contents;
        std::optional<Vec2> size;
    };
    const FileCase cases[] = {{"600 1000\n", Vec2(600, 1000)},
                              {"600", std::nullopt},
                              {"-5 100", std::nullopt},
                              {"garbage", std::nullopt},
                              {"99999 100", std::nullopt},
                              {"16384 16384", std::nullopt},
                              {"99999999999 99999999999", std::nullopt}};
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.contents);
        // The temporary stream closes at the end of this statement, so the text is on file before
        // it is read; opening it again empties the file of the previous case.
        std::ofstream(file) << c.contents;
        EXPECT_EQ(ReadRememberedSize(file), c.size);
    }
    std::filesystem::remove(file);
    // A file that does not exist, as on a first start, is no error but simply no size.
    EXPECT_EQ(ReadRememberedSize(file), std::nullopt);
}

// A window never opens larger than its display, and a size that does not fit one is never kept.
TEST(WindowSizeFileTest, ASizeIsFittedToTheDisplayAndOnlyAFittingOneIsKept) {
    const Vec2 room(1920, 1080);
    EXPECT_EQ(FitToDisplay(Vec2(540, 960), room), Vec2(540, 960)) << "a size that fits stays";
    EXPECT_EQ(FitToDisplay(Vec2(4096, 4096), room), Vec2(1080, 1080)) << "shape kept";
    // The height decides: 1080 / 1920 = 0.5625, and 1080 * 0.5625 = 607.5 is cut down to 607, not
    // rounded up.
    EXPECT_EQ(FitToDisplay(Vec2(1080, 1920), room), Vec2(607, 1080));
    EXPECT_EQ(FitToDisplay(Vec2(4096, 160), Vec2(100, 100)), Vec2(100, 160)) << "not below 160";
    EXPECT_TRUE(IsWorthRemembering(Vec2(607, 1080), room));
    EXPECT_FALSE(IsWorthRemembering(Vec2(4096, 4096), room));
    // One side too long is enough to refuse a size, here 1200 against 1080; the next one fits
    // easily but is too small to be useful.
    EXPECT_FALSE(IsWorthRemembering(Vec2(540, 1200), room));
    EXPECT_FALSE(IsWorthRemembering(Vec2(60, 100), room));
}

TEST(FramePacerTest, EarlyFramesWaitForTheirDeadlineAndLateOnesDoNotRush) {
    // The pacer is given the time and returns the wait, so the test neither reads a clock nor
    // sleeps. The steps build on each other and must run in this order.
    FramePacer pacer(50);  // 20 ms a frame
    struct Step {
        double now, sleep;
    };
    // After the wait until 1.020 the next deadlines are 1.040 and 1.060, so being late once does
    // not shift them. At 1.200 the deadline of 1.080 is long past; keeping that beat would let a
    // run of frames through without a wait, so the next deadline becomes 1.220, and 1.210 waits 10
    // ms.
    const Step steps[] = {{1.000, 0},      // the first frame sets the beat
                          {1.005, 0.015},  // early: wait for 1.020
                          {1.050, 0},      // late by 10 ms for 1.040: no wait, the beat stays
                          {1.055, 0.005},  // back on the beat: 1.060
                          {1.200, 0},      // far behind: the beat starts again from here
                          {1.210, 0.010}};
    for (const Step& s : steps)
        EXPECT_NEAR(pacer.SleepAfterFrame(s.now), s.sleep, 1e-9) << "at " << s.now;
}

TEST(HeadlessWindowTest, AWideWindowDrawsAPortraitPictureAndTellsTheScreen) {
    WindowOptions options;
    options.headless = true;
    options.size = Vec2(800, 960);
    Window window(options);
    // The bars take (800 - 540) / 2 = 130 on each side. The parentheses keep the macro from
    // splitting the braces at their commas.
    EXPECT_EQ(window.Layout().content, (PixelRect{130, 0, 540, 960}));
    // Screen reports the picture, not the window's 800.
    EXPECT_EQ(Screen::Width(), 540);
    EXPECT_EQ(Screen::Height(), 960);
    EXPECT_GT(Screen::Dpi(), 0);
    EXPECT_FALSE(window.GlVersion().empty());
    EXPECT_FALSE(window.Minimised()) << "a headless window is never minimised";
    Screen::Reset();
}

}  // namespace

namespace {

TEST(HeadlessWindowTest, F11AndAltEnterToggleFullscreenAndPlainEnterDoesNot) {
    WindowOptions options;
    options.headless = true;
    Window window(options);
    // The modifier travels in the event itself, so no key has to be really held.
    auto key = [](SDL_Keycode code, Uint16 mod) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = code;
        e.key.keysym.mod = mod;
        return e;
    };
    EXPECT_FALSE(window.Fullscreen());
    // Handle returns true when the window has used the event up; false leaves it for the game, as
    // with plain Enter below.
    EXPECT_TRUE(window.Handle(key(SDLK_F11, KMOD_NONE)));
    EXPECT_TRUE(window.Fullscreen());
    EXPECT_TRUE(window.Handle(key(SDLK_RETURN, KMOD_LALT)));
    EXPECT_FALSE(window.Fullscreen());
    EXPECT_FALSE(window.Handle(key(SDLK_RETURN, KMOD_NONE))) << "Enter alone is the game's";
    EXPECT_FALSE(window.Fullscreen());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    window.Handle(quit);
    // Quitting only raises a flag; the window stays open until its owner acts on it.
    EXPECT_TRUE(window.CloseRequested());
    Screen::Reset();
}

}  // namespace

namespace {

TEST(HeadlessWindowTest, AResizeLetterBoxesAgainAndTellsTheScreen) {
    WindowOptions options;
    options.headless = true;
    Window window(options);
    SDL_SetWindowSize(window.Native(), 960, 960);
    SDL_Event event;
    // Handle stands first in the condition below so that every event reaches the window; testing
    // the type first would skip the others.
    bool resized = false;
    while (SDL_PollEvent(&event)) resized |= window.Handle(event) && event.type == SDL_WINDOWEVENT;
    EXPECT_TRUE(resized);
    // (960 - 540) / 2 = 210.
    EXPECT_EQ(window.Layout().content, (PixelRect{210, 0, 540, 960}));
    EXPECT_EQ(Screen::Width(), 540);
    Screen::Reset();
}

}  // namespace

namespace {

TEST(RunLoopTest, F12SavesAScreenshotInTheDataFolder) {
    std::filesystem::path data = sdl_testing::OutputFolder() / "run-loop-data";
    // Pictures from an earlier run would be counted too.
    std::filesystem::remove_all(data);
    setenv("HIVESTACK_DATA_DIR", data.c_str(), 1);
    // Queued before the loop starts, the key arrives with the first frame's events.
    SDL_InitSubSystem(SDL_INIT_EVENTS);
    SDL_Event f12{};
    f12.type = SDL_KEYDOWN;
    f12.key.keysym.sym = SDLK_F12;
    ASSERT_EQ(SDL_PushEvent(&f12), 1);
    RunOptions options;
    options.scene = "demo";  // the engine's own scene: sdl_tests link no game
    options.headless = true;
    // Ends the loop by itself, with frames to spare after the one that gets the key.
    options.frames = 3;
    EXPECT_EQ(RunWindowed(options), 0);
    size_t shots = 0;
    // Exactly one picture may appear although three frames run, and the size check keeps an empty
    // or barely begun file from counting. If the folder was never made, the iterator throws and
    // the test fails.
    for (const auto& entry : std::filesystem::directory_iterator(data / "screenshots"))
        shots += entry.path().extension() == ".png" && entry.file_size() > 1000;
    EXPECT_EQ(shots, 1u);
    // The environment belongs to the process, so later tests would otherwise use this folder.
    unsetenv("HIVESTACK_DATA_DIR");
}

}  // namespace
