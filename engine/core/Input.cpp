/*
 * Folds each frame's raw events into the one shared state that the Input getters read, and
 * supplies a scripted source of such events. The scripted calls all go through Queue into the
 * newest of a line of per-frame batches, and each Poll hands over the oldest batch. BeginFrame
 * then clears what lasts one frame and applies the events in order, so held keys and the primary
 * pointer carry over from frame to frame.
 */
#include "engine/core/Input.h"

#include <algorithm>

namespace engine {

void ScriptedInput::Queue(InputEvent event) {
    // NextFrame only sets the flag; the batch is opened here, by the first event after it. A
    // NextFrame with nothing queued behind it therefore leaves no empty batch.
    if (_newFrame || _frames.empty()) {
        _frames.emplace_back();
        _newFrame = false;
    }
    _frames.back().push_back(event);
}

void ScriptedInput::Press(Vec2 screen, int pointerId) {
    Queue({InputEvent::Type::PointerDown, pointerId, screen, Key::None, {}});
}
void ScriptedInput::Move(Vec2 screen, int pointerId) {
    Queue({InputEvent::Type::PointerMove, pointerId, screen, Key::None, {}});
}
void ScriptedInput::Release(Vec2 screen, int pointerId) {
    Queue({InputEvent::Type::PointerUp, pointerId, screen, Key::None, {}});
}
void ScriptedInput::KeyPress(Key key) {
    Queue({InputEvent::Type::KeyDown, 0, {}, key, {}});
}
void ScriptedInput::KeyRelease(Key key) {
    Queue({InputEvent::Type::KeyUp, 0, {}, key, {}});
}
void ScriptedInput::TapKey(Key key) {
    KeyPress(key);
    KeyRelease(key);
}
void ScriptedInput::TypeText(std::string text) {
    Queue({InputEvent::Type::Text, 0, {}, Key::None, std::move(text)});
}
void ScriptedInput::NextFrame() {
    // Press, NextFrame, NextFrame, Release makes three batches, the middle one empty.
    if (_newFrame) _frames.emplace_back();  // a frame with nothing in it still counts
    _newFrame = true;
}

void ScriptedInput::Poll(std::vector<InputEvent>& events) {
    if (_frames.empty()) return;
    auto& frame = _frames.front();
    events.insert(events.end(), frame.begin(), frame.end());
    _frames.pop_front();
    // Once drained, a NextFrame before the next event again counts as an empty frame of its own.
    if (_frames.empty()) _newFrame = true;
}

bool Input::AnyKeyDown() {
    return std::any_of(_state.keys.begin(), _state.keys.end(),
                       [](const detail::KeyState& k) { return k.down; });
}

void Input::BeginFrame(const std::vector<InputEvent>& events) {
    auto& s = _state;
    s.pointerDown = s.pointerUp = false;
    for (auto& k : s.keys) k.down = k.up = false;
    s.text.clear();
    s.edits.clear();
    for (const InputEvent& e : events) {
        switch (e.type) {
            case InputEvent::Type::PointerDown:
                if (s.primaryPointer != -1) break;  // a second finger
                s.primaryPointer = e.pointerId;
                s.pointerDown = s.pointerHeld = true;
                s.pointerPosition = e.position;
                break;
            case InputEvent::Type::PointerMove:
                // The mouse moves without a button held; touches only exist while held.
                if (s.primaryPointer == e.pointerId || (s.primaryPointer == -1 && e.pointerId == 0))
                    s.pointerPosition = e.position;
                break;
            case InputEvent::Type::PointerUp:
                // Lifting a finger that was ignored on its way down must not end the primary
                // press. A press and release in one frame leaves down and up both set and held
                // false.
                if (s.primaryPointer != e.pointerId) break;
                s.primaryPointer = -1;
                s.pointerHeld = false;
                s.pointerUp = true;
                s.pointerPosition = e.position;
                break;
            case InputEvent::Type::KeyDown: {
                detail::KeyState& k = s.keys[Index(e.key)];
                // A repeated KeyDown for a key already held is no new press, but each Backspace
                // event still adds its '\b', so repeats keep deleting.
                if (!k.held) k.down = true;
                k.held = true;
                if (e.key == Key::Backspace) s.edits += '\b';
                break;
            }
            case InputEvent::Type::KeyUp: {
                detail::KeyState& k = s.keys[Index(e.key)];
                if (k.held) k.up = true;
                k.held = false;
                break;
            }
            case InputEvent::Type::Text:
                s.text += e.text;
                s.edits += e.text;
                break;
        }
    }
}

}  // namespace engine
