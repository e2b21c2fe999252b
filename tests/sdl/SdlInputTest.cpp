/*
 * Feeds hand-made SDL events to an engine and checks what a game would then read from Input.
 * Events pass through SDL's real queue, are handed one by one to the SdlInput that the engine
 * owns, and are judged after the frame that follows. The fixture fixes the window layout, so
 * expected positions are exact: window points times two, less the left bar, with y counted from
 * the bottom. Cases in the pointer table share one engine, so each must release the pointer before
 * the next.
 */
#include "engine/sdl/SdlInput.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "support/EngineFixture.h"

using namespace engine;
using namespace engine::gl;
using namespace engine::sdl;

namespace {

// A window 1000 x 960 points on a display of double density: the drawable is 2000 x 1920
// pixels, and the 9:16 picture (1080 x 1920) sits 460 pixels in from the left.
Letterbox WideHighDensity() {
    return Letterbox::Fit(1000, 960, 2000, 1920);
}

// SDL_Event is a union, so the position has to go into the member that matches the type. A `which`
// of SDL_TOUCH_MOUSEID marks a mouse event that SDL made from a touch.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x, e.motion.y = y, e.motion.which = which;
    } else {
        e.button.x = x, e.button.y = y, e.button.button = button, e.button.which = which;
    }
    return e;
}

// Touch positions are fractions of the window, 0 to 1 from its top left, not points as for the
// mouse; the finger id tells one touch from another.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x, e.tfinger.y = y;
    return e;
}

SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// The position is compared only when a press or a release is expected; in the other cases it is
// left at its default.
struct Expected {
    bool down = false, held = false, up = false;
    Vec2 position;
};

struct InputCase {
    const char* why;
    std::vector<SDL_Event> events;  // all arrive before one frame
    Expected pointer;
};

class SdlInputTest : public ::testing::Test {
protected:
    SdlInputTest() {
        SDL_InitSubSystem(SDL_INIT_EVENTS);
        // The queue belongs to the process: anything an earlier test left in it would reach this
        // test's first frame.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        auto source = std::make_unique<SdlInput>(WideHighDensity);
        // Taken before ownership moves through the options into the engine; valid only while the
        // engine lives.
        input = source.get();
        EngineOptions options;
        options.input = std::move(source);
        engine = std::make_unique<Engine>(std::move(options));
    }
    ~SdlInputTest() override {
        // Destroyed by hand: as a member the engine would otherwise outlive this body, and with it
        // the SDL subsystem shut down below.
        engine.reset();
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }
    // Pushes the events through SDL's queue, hands them over as the run loop does, runs a frame.
    void Frame(const std::vector<SDL_Event>& events) {
        // SDL_PushEvent wants a non-const pointer, hence the copy; 1 means the event was queued. A
        // failed ASSERT leaves only this function, not the calling test.
        for (SDL_Event e : events) ASSERT_EQ(SDL_PushEvent(&e), 1);
        SDL_Event e;
        while (SDL_PollEvent(&e)) input->Handle(e);
        engine->RunFrame();
    }
    SdlInput* input = nullptr;
    std::unique_ptr<Engine> engine;
};

TEST_F(SdlInputTest, MouseAndTouchBecomeOnePrimaryPointerInPicturePixels) {
    // Point (230, 960) is pixel (460, 1920): less the bar of 460, and flipped in a height of 1920,
    // that is (0, 0). With a press and a release in one frame the later position counts: (410,
    // 110) gives 820 - 460 = 360 and 1920 - 220 = 1700. A finger at (0.5, 0.25) is pixel (1000,
    // 480), hence (540, 1440).
    const InputCase cases[] = {
        {"a left press in the middle of the window is the middle of the picture, y up",
         {Mouse(SDL_MOUSEBUTTONDOWN, 500, 480)},
         {true, true, false, {540, 960}}},
        {"points become pixels and the left bar is cut off",
         {Mouse(SDL_MOUSEBUTTONDOWN, 230, 960)},
         {true, true, false, {0, 0}}},
        {"a press and a release in one frame are both seen",
         {Mouse(SDL_MOUSEBUTTONDOWN, 400, 100), Mouse(SDL_MOUSEBUTTONUP, 410, 110)},
         {true, false, true, {360, 1700}}},
        {"the right button is no pointer",
         {Mouse(SDL_MOUSEBUTTONDOWN, 500, 480, SDL_BUTTON_RIGHT)},
         {false, false, false, {}}},
        {"mouse events SDL makes up from a touch are dropped",
         {Mouse(SDL_MOUSEBUTTONDOWN, 500, 480, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)},
         {false, false, false, {}}},
        {"a finger is the pointer, in normalised window coordinates",
         {Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f)},
         {true, true, false, {540, 1440}}},
        {"only the first finger counts: the second neither presses nor releases",
         {Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f), Finger(SDL_FINGERDOWN, 8, 0.6f, 0.6f),
          Finger(SDL_FINGERUP, 8, 0.6f, 0.6f), Finger(SDL_FINGERMOTION, 8, 0.7f, 0.7f)},
         {true, true, false, {540, 960}}},
    };
    for (const InputCase& c : cases) {
        SCOPED_TRACE(c.why);
        Input::Reset();
        Frame(c.events);
        EXPECT_EQ(Input::PointerDown(), c.pointer.down);
        EXPECT_EQ(Input::PointerHeld(), c.pointer.held);
        EXPECT_EQ(Input::PointerUp(), c.pointer.up);
        if (c.pointer.down || c.pointer.up) {
            EXPECT_NEAR(Input::PointerPosition().x, c.pointer.position.x, 0.5f);
            EXPECT_NEAR(Input::PointerPosition().y, c.pointer.position.y, 0.5f);
        }
        // Let go of whatever is still held, so the next case starts free.
        Frame({Mouse(SDL_MOUSEBUTTONUP, 0, 0), Finger(SDL_FINGERUP, 7, 0, 0)});
    }
}

// Heights flip here too: 0.75 of 1920 is 1440 from the top, so 480 from the bottom, and 0 is the
// top edge, 1920. The last finger has a new id, so it can press only if lifting the first one gave
// the pointer up.
TEST_F(SdlInputTest, AFingerLiftedFreesThePointerForTheNextFinger) {
    Frame({Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f)});
    Frame({Finger(SDL_FINGERMOTION, 1, 0.5f, 0.75f)});
    EXPECT_NEAR(Input::PointerPosition().y, 480, 0.5f);
    Frame({Finger(SDL_FINGERUP, 1, 0.5f, 0.75f)});
    EXPECT_TRUE(Input::PointerUp());
    Frame({Finger(SDL_FINGERDOWN, 2, 0.5f, 0.0f)});
    EXPECT_TRUE(Input::PointerDown());
    EXPECT_NEAR(Input::PointerPosition().y, 1920, 0.5f);
}

TEST_F(SdlInputTest, KeysMapToEngineKeysAndRepeatsAreNotNewPresses) {
    struct KeyCase {
        SDL_Keycode sdl;
        Key key;
    };
    // Several SDL keys may share one engine key, as Return and keypad Enter do, and a key with no
    // counterpart gives Key::None.
    const KeyCase keys[] = {
        {SDLK_a, Key::A},           {SDLK_z, Key::Z},          {SDLK_0, Key::Num0},
        {SDLK_9, Key::Num9},        {SDLK_F1, Key::F1},        {SDLK_F12, Key::F12},
        {SDLK_ESCAPE, Key::Escape}, {SDLK_RETURN, Key::Enter}, {SDLK_KP_ENTER, Key::Enter},
        {SDLK_SPACE, Key::Space},   {SDLK_LEFT, Key::Left},    {SDLK_PAGEDOWN, Key::PageDown},
        {SDLK_EQUALS, Key::Plus},   {SDLK_MINUS, Key::Minus},  {SDLK_LSHIFT, Key::LeftShift},
        {SDLK_RALT, Key::RightAlt}, {SDLK_CAPSLOCK, Key::None}};
    for (const KeyCase& k : keys) {
        SCOPED_TRACE(SDL_GetKeyName(k.sdl));
        EXPECT_EQ(KeyFromSdl(k.sdl), k.key);
    }
    Frame({KeyEvent(SDL_KEYDOWN, SDLK_h)});
    EXPECT_TRUE(Input::KeyDown(Key::H));
    // A repeat must leave the key held without reporting a second press, or holding it would fire
    // press actions again and again.
    Frame({KeyEvent(SDL_KEYDOWN, SDLK_h, /*repeat=*/true)});
    EXPECT_FALSE(Input::KeyDown(Key::H));
    EXPECT_TRUE(Input::KeyHeld(Key::H));
    Frame({KeyEvent(SDL_KEYUP, SDLK_h)});
    EXPECT_TRUE(Input::KeyUp(Key::H));
}

}  // namespace
