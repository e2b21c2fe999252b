#pragma once
// The window's pointer and keyboard as engine input. The mouse and touch are one primary
// pointer: the mouse is pointer 0, the first finger down is pointer 1 until it lifts, further
// fingers and the mouse events SDL makes up from touches are dropped. Positions become pixels of
// the letter-boxed picture with the origin at its bottom left, y up; the run loop hands every
// SDL event to Handle() and the engine polls the result at the start of the next frame.
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Input.h"
#include "engine/gl/Letterbox.h"

union SDL_Event;

namespace engine::sdl {

inline constexpr int MousePointer = 0, TouchPointer = 1;

class SdlInput final : public InputSource {
public:
    // `layout` is read at every event: the window's current letterbox.
    explicit SdlInput(std::function<gl::Letterbox()> layout) : _layout(std::move(layout)) {}

    // Translates one SDL event; returns true when it became input.
    bool Handle(const SDL_Event& event);
    void Poll(std::vector<InputEvent>& events) override;

private:
    void Pointer(InputEvent::Type type, int pointer, Vec2 windowPoint);

    std::function<gl::Letterbox()> _layout;
    std::vector<InputEvent> _pending;
    std::optional<long long> _finger;  // the SDL finger that is the primary pointer
};

// The engine key of an SDL key code; Key::None for keys the game does not know.
Key KeyFromSdl(int sdlKeycode);

}  // namespace engine::sdl
