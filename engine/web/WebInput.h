#pragma once
// The page's pointer and keyboard as engine input, with the desktop's rules: the mouse and touch
// are one primary pointer, the mouse is pointer 0 and the first finger down is pointer 1 until it
// lifts; further fingers are dropped, and so are the mouse events a browser makes up from touches.
// Positions become pixels of the letter-boxed picture with the origin at its bottom left, y up.
// A press and release between two frames are both reported, in order. Keys also give the text
// they type.
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Input.h"
#include "engine/gl/Letterbox.h"

namespace engine::web {

inline constexpr int MousePointer = 0, TouchPointer = 1;

class WebInput final : public InputSource {
public:
    // `layout`: the canvas's current letterbox; `onGesture`: called inside the first press or
    // key of the page (where a browser lets sound start).
    WebInput(std::function<gl::Letterbox()> layout, std::function<void()> onGesture);
    ~WebInput() override;
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    void Poll(std::vector<InputEvent>& events) override;

    // Called by the page's event handlers; points are CSS pixels of the page.
    void Mouse(InputEvent::Type type, float x, float y);
    // One finger's change; returns whether it is the primary pointer.
    bool Touch(InputEvent::Type type, long finger, float x, float y);
    void KeyEvent(InputEvent::Type type, Key key);
    void Typed(const char* text);  // UTF-8, as the keyboard layout made it
    void Gesture();

private:
    std::function<gl::Letterbox()> _layout;
    std::function<void()> _onGesture;
    std::vector<InputEvent> _pending;
    std::optional<long> _finger;
    bool _mouseDown = false;
};

// The engine key of a KeyboardEvent.code ("KeyA", "Digit1", "F1", "ArrowLeft", ...); Key::None
// for keys the game does not know.
Key KeyFromCode(const char* code);

}  // namespace engine::web
