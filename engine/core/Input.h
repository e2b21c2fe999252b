#pragma once
// The pointer and the keyboard as the game reads them: the primary pointer's down, held and up
// in this frame and its position in screen pixels (origin at the bottom left, y up), keys
// down, held and up, and the text typed in this frame (UTF-8, as the keyboard layout made it). Only
// the first touch counts: further fingers are ignored until it lifts. A backend (the window, or a
// script in tests) feeds raw events through an InputSource; the engine polls it once at the start
// of every frame.
#include <array>
#include <deque>
#include <string>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

enum class Key {
    None,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    Escape,
    Space,
    Enter,
    Backspace,
    Tab,
    Delete,
    Left,
    Right,
    Up,
    Down,
    PageUp,
    PageDown,
    Plus,
    Minus,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    Count
};

struct InputEvent {
    enum class Type { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Text };
    Type type = Type::PointerMove;
    int pointerId = 0;  // 0 for the mouse; touches carry their own ids
    Vec2 position;      // screen pixels, bottom-left origin
    Key key = Key::None;
    std::string text;  // Text: the characters typed, UTF-8
};

class InputSource {
public:
    virtual ~InputSource() = default;
    // Appends the events that arrived since the last poll, oldest first.
    virtual void Poll(std::vector<InputEvent>& events) = 0;
};

// Input for tests and bots: queue events now, they arrive at the next frame's poll. Each call
// of Press/Move/Release is one event; events queued together arrive in the same frame unless
// separated by NextFrame().
class ScriptedInput final : public InputSource {
public:
    void Press(Vec2 screen, int pointerId = 0);
    void Move(Vec2 screen, int pointerId = 0);
    void Release(Vec2 screen, int pointerId = 0);
    void KeyPress(Key key);
    void KeyRelease(Key key);
    void TapKey(Key key);  // down and up in one frame
    void TypeText(std::string text);
    // Events queued after this arrive one frame later than those queued before.
    void NextFrame();
    bool Idle() const { return _frames.empty(); }
    void Poll(std::vector<InputEvent>& events) override;

private:
    void Queue(InputEvent event);
    std::deque<std::vector<InputEvent>> _frames;
    bool _newFrame = true;
};

namespace detail {
struct KeyState {
    bool down = false, held = false, up = false;
};
struct InputState {
    bool pointerDown = false, pointerHeld = false, pointerUp = false;
    Vec2 pointerPosition;
    int primaryPointer = -1;  // the pointer id that owns the primary pointer, -1 for none
    std::array<KeyState, static_cast<size_t>(Key::Count)> keys{};
    std::string text;   // typed in this frame
    std::string edits;  // typed, with '\b' for each Backspace
};
}  // namespace detail

class Input {
public:
    static bool PointerDown() { return _state.pointerDown; }
    static bool PointerHeld() { return _state.pointerHeld; }
    static bool PointerUp() { return _state.pointerUp; }
    static Vec2 PointerPosition() { return _state.pointerPosition; }
    static bool KeyDown(Key key) { return _state.keys[Index(key)].down; }
    static bool KeyHeld(Key key) { return _state.keys[Index(key)].held; }
    static bool KeyUp(Key key) { return _state.keys[Index(key)].up; }
    static bool AnyKeyDown();
    // What was typed in this frame, UTF-8; empty when nothing was.
    static const std::string& TextTyped() { return _state.text; }
    // The same with a '\b' for every press of Backspace, in the order they came, so that a
    // slow frame that saw "ab", Backspace, "c" edits a text field to "ac".
    static const std::string& TextEdits() { return _state.edits; }

    // Starts a frame: clears the per-frame flags and applies `events` in order.
    static void BeginFrame(const std::vector<InputEvent>& events);
    // Forgets everything (a fresh engine).
    static void Reset() { _state = {}; }

private:
    static size_t Index(Key key) { return static_cast<size_t>(key); }
    static inline detail::InputState _state;
};

}  // namespace engine
