/*
 * Turns SDL events into engine input events and queues them until the engine asks. Handle sorts
 * each event by kind and drops what should not become input; mouse and touch positions then pass
 * through Pointer, which maps them into the picture, while keys go through KeyFromSdl. Everything
 * lands in one pending list, so Poll hands over presses, moves and text in the order they arrived.
 */
#include "engine/sdl/SdlInput.h"

#include <SDL.h>

namespace engine::sdl {

Key KeyFromSdl(int code) {
    // Letters, digits and function keys are mapped by offset, so the matching Key values must stay
    // consecutive and in the same order: SDLK_c is SDLK_a + 2 and gives Key::A + 2.
    if (code >= SDLK_a && code <= SDLK_z)
        return static_cast<Key>(static_cast<int>(Key::A) + code - SDLK_a);
    if (code >= SDLK_0 && code <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Num0) + code - SDLK_0);
    if (code >= SDLK_F1 && code <= SDLK_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + code - SDLK_F1);
    switch (code) {
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_PAGEUP:
            return Key::PageUp;
        case SDLK_PAGEDOWN:
            return Key::PageDown;
        // Key codes ignore Shift, so on a layout where plus is Shift and equals the press arrives
        // as SDLK_EQUALS; both count as Plus.
        case SDLK_PLUS:
        case SDLK_EQUALS:
        case SDLK_KP_PLUS:
            return Key::Plus;
        case SDLK_MINUS:
        case SDLK_KP_MINUS:
            return Key::Minus;
        case SDLK_LSHIFT:
            return Key::LeftShift;
        case SDLK_RSHIFT:
            return Key::RightShift;
        case SDLK_LCTRL:
            return Key::LeftControl;
        case SDLK_RCTRL:
            return Key::RightControl;
        case SDLK_LALT:
            return Key::LeftAlt;
        case SDLK_RALT:
            return Key::RightAlt;
        default:
            return Key::None;
    }
}

// Takes a point in window coordinates, not drawable pixels, and maps it with the layout of this
// moment, so an event queued before a resize keeps the position it had then.
void SdlInput::Pointer(InputEvent::Type type, int pointer, Vec2 windowPoint) {
    _pending.push_back(
        {type, pointer, _layout().WindowToContent(windowPoint.x, windowPoint.y), Key::None, {}});
}

bool SdlInput::Handle(const SDL_Event& event) {
    using Type = InputEvent::Type;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL also reports touches as mouse events; letting them through would give each touch
            // twice, once per pointer.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                return false;
            Pointer(event.type == SDL_MOUSEBUTTONDOWN ? Type::PointerDown : Type::PointerUp,
                    MousePointer,
                    {static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
            return true;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
            Pointer(Type::PointerMove, MousePointer,
                    {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            long long finger = static_cast<long long>(event.tfinger.fingerId);
            // Only a finger going down can claim the primary role. While none holds it, _finger is
            // empty and differs from every id, so stray moves and lifts are dropped by the next
            // line.
            if (event.type == SDL_FINGERDOWN && !_finger) _finger = finger;
            if (_finger != finger) return false;
            // SDL gives finger positions as fractions of the window, so 0.5 across a window 800
            // wide becomes 400, the same units the mouse uses.
            gl::Letterbox box = _layout();
            Vec2 point{event.tfinger.x * static_cast<float>(box.windowWidth),
                       event.tfinger.y * static_cast<float>(box.windowHeight)};
            Type type = event.type == SDL_FINGERDOWN ? Type::PointerDown
                        : event.type == SDL_FINGERUP ? Type::PointerUp
                                                     : Type::PointerMove;
            // Frees the role for the next finger that goes down; one already resting on the screen
            // does not take over.
            if (event.type == SDL_FINGERUP) _finger.reset();
            Pointer(type, TouchPointer, point);
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key gives one KeyDown, not a stream of them.
            if (event.key.repeat) return false;
            Key key = KeyFromSdl(event.key.keysym.sym);
            if (key == Key::None) return false;
            _pending.push_back(
                {event.type == SDL_KEYDOWN ? Type::KeyDown : Type::KeyUp, 0, {}, key, {}});
            return true;
        }
        case SDL_TEXTINPUT: {
            _pending.push_back({Type::Text, 0, {}, Key::None, event.text.text});
            return true;
        }
        default:
            return false;
    }
}

// Appends to what the caller already has, then empties the queue so that no event is delivered
// twice.
void SdlInput::Poll(std::vector<InputEvent>& events) {
    events.insert(events.end(), _pending.begin(), _pending.end());
    _pending.clear();
}

}  // namespace engine::sdl
