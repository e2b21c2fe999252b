/*
 * Collects the page's mouse, touch and key events into one list of engine events that waits until
 * Poll takes it. The browser calls the free handlers with the WebInput as `self`; they filter and
 * translate, then call its public methods, which append to _pending in order of arrival. Presses
 * and fresh key-downs also go through Gesture first, while the browser still counts the call as a
 * user action. The constructor registers the handlers with the object's address and the destructor
 * removes them, so the object must stay where it was made.
 */
#include "engine/web/WebInput.h"

#include <emscripten/html5.h>

#include <cstring>
#include <string_view>

namespace engine::web {

namespace {

using Type = InputEvent::Type;

WebInput& Of(void* self) {
    return *static_cast<WebInput*>(self);
}

EM_BOOL OnMouse(int eventType, const EmscriptenMouseEvent* event, void* self) {
    // Only the left button (0) counts for presses and releases; moves pass whatever their button
    // field says.
    if (event->button != 0 && eventType != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    Type type = eventType == EMSCRIPTEN_EVENT_MOUSEDOWN ? Type::PointerDown
                : eventType == EMSCRIPTEN_EVENT_MOUSEUP ? Type::PointerUp
                                                        : Type::PointerMove;
    if (type == Type::PointerDown) Of(self).Gesture();
    Of(self).Mouse(type, static_cast<float>(event->clientX), static_cast<float>(event->clientY));
    return type == Type::PointerDown;  // no text selection or focus change from a press
}

EM_BOOL OnTouch(int eventType, const EmscriptenTouchEvent* event, void* self) {
    // Anything but a start or a move ends the touch, so a touch the browser cancels also releases
    // the pointer instead of leaving it held down.
    Type type = eventType == EMSCRIPTEN_EVENT_TOUCHSTART  ? Type::PointerDown
                : eventType == EMSCRIPTEN_EVENT_TOUCHMOVE ? Type::PointerMove
                                                          : Type::PointerUp;
    if (type == Type::PointerDown) Of(self).Gesture();
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        // The event lists fingers that did not change too; without this test a resting finger
        // would repeat the other finger's event.
        if (!touch.isChanged) continue;
        Of(self).Touch(type, touch.identifier, static_cast<float>(touch.clientX),
                       static_cast<float>(touch.clientY));
    }
    return EM_TRUE;  // the browser makes no mouse events, scrolls or zooms from it
}

// A KeyboardEvent.key that is one character (not "Enter", "Shift", ...), as text.
bool IsCharacter(const char* key) {
    // Works out from the first UTF-8 byte how long one character would be and compares that with
    // the whole string. "a" is 1 byte and matches; "Enter" starts like a 1-byte character but has
    // 5, so it fails; "é" starts with 0xC3 and has 2, so it passes. An empty string has lead byte
    // 0 and fails the 0x20 test.
    const auto lead = static_cast<unsigned char>(key[0]);
    const size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    return lead >= 0x20 && std::strlen(key) == length;
}

EM_BOOL OnKey(int eventType, const EmscriptenKeyboardEvent* event, void* self) {
    const bool down = eventType == EMSCRIPTEN_EVENT_KEYDOWN;
    // Text comes before the repeat test, so a held key goes on typing while its KeyDown is sent
    // once. Shortcuts with Ctrl, Meta or Alt type nothing. The Text event therefore precedes the
    // KeyDown of the same press.
    if (down && !event->ctrlKey && !event->metaKey && !event->altKey && IsCharacter(event->key))
        Of(self).Typed(event->key);
    if (event->repeat) return EM_FALSE;
    Key key = KeyFromCode(event->code);
    // Before the Key::None test, so a key the game does not know can still start the sound.
    if (down) Of(self).Gesture();
    if (key == Key::None) return EM_FALSE;
    Of(self).KeyEvent(eventType == EMSCRIPTEN_EVENT_KEYDOWN ? Type::KeyDown : Type::KeyUp, key);
    // Keys the page would scroll with stay with the game; reload, devtools and the rest do not.
    return key == Key::Space || key == Key::Up || key == Key::Down || key == Key::PageUp ||
           key == Key::PageDown;
}

}  // namespace

Key KeyFromCode(const char* code) {
    std::string_view c(code);
    // Relies on Key having its letters in a row: "KeyC" gives Key::A + 2. The digits and function
    // keys below need the same of Num0 and F1.
    if (c.size() == 4 && c.starts_with("Key") && c[3] >= 'A' && c[3] <= 'Z')
        return static_cast<Key>(static_cast<int>(Key::A) + c[3] - 'A');
    if (c.size() == 6 && c.starts_with("Digit") && c[5] >= '0' && c[5] <= '9')
        return static_cast<Key>(static_cast<int>(Key::Num0) + c[5] - '0');
    if (c.size() >= 2 && c.size() <= 3 && c[0] == 'F') {
        int n = 0;
        // A character that is no digit sets n to 100, which puts it out of range for good: "F12"
        // gives 1, then 12, while "Fn" gives 100 and falls through to the table.
        for (char d : c.substr(1)) n = d >= '0' && d <= '9' ? n * 10 + (d - '0') : 100;
        if (n >= 1 && n <= 12) return static_cast<Key>(static_cast<int>(Key::F1) + n - 1);
    }
    struct Named {
        const char* code;
        Key key;
    };
    static constexpr Named names[] = {
        {"Escape", Key::Escape},
        {"Space", Key::Space},
        {"Enter", Key::Enter},
        {"NumpadEnter", Key::Enter},
        {"Backspace", Key::Backspace},
        {"Tab", Key::Tab},
        {"Delete", Key::Delete},
        {"ArrowLeft", Key::Left},
        {"ArrowRight", Key::Right},
        {"ArrowUp", Key::Up},
        {"ArrowDown", Key::Down},
        {"PageUp", Key::PageUp},
        {"PageDown", Key::PageDown},
        {"Equal", Key::Plus},
        {"NumpadAdd", Key::Plus},
        {"Minus", Key::Minus},
        {"NumpadSubtract", Key::Minus},
        {"ShiftLeft", Key::LeftShift},
        {"ShiftRight", Key::RightShift},
        {"ControlLeft", Key::LeftControl},
        {"ControlRight", Key::RightControl},
        {"AltLeft", Key::LeftAlt},
        {"AltRight", Key::RightAlt},
    };
    for (const Named& name : names)
        if (c == name.code) return name.key;
    return Key::None;
}

// Presses start on the canvas; moves and releases count anywhere, so a drag that leaves the
// page's picture still ends. A null `self` takes every handler away.
static void Listen(WebInput* self) {
    // Emscripten removes a handler when it is given a null callback, so the same calls serve for
    // both setting and clearing.
    const auto mouse = self ? OnMouse : nullptr;
    const auto touch = self ? OnTouch : nullptr;
    const auto key = self ? OnKey : nullptr;
    const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    emscripten_set_mousedown_callback("#canvas", self, EM_TRUE, mouse);
    emscripten_set_mousemove_callback(window, self, EM_TRUE, mouse);
    emscripten_set_mouseup_callback(window, self, EM_TRUE, mouse);
    // Browsers send a touch's later events to the element it began on, so the canvas is enough
    // even after the finger has left it.
    emscripten_set_touchstart_callback("#canvas", self, EM_TRUE, touch);
    emscripten_set_touchmove_callback("#canvas", self, EM_TRUE, touch);
    emscripten_set_touchend_callback("#canvas", self, EM_TRUE, touch);
    emscripten_set_touchcancel_callback("#canvas", self, EM_TRUE, touch);
    emscripten_set_keydown_callback(window, self, EM_TRUE, key);
    emscripten_set_keyup_callback(window, self, EM_TRUE, key);
}

WebInput::WebInput(std::function<gl::Letterbox()> layout, std::function<void()> onGesture)
    : _layout(std::move(layout)), _onGesture(std::move(onGesture)) {
    Listen(this);
}

WebInput::~WebInput() {
    Listen(nullptr);
}

void WebInput::Gesture() {
    // Runs on every press, not only the first, so the callback must bear repeated calls.
    if (_onGesture) _onGesture();
}

void WebInput::Mouse(InputEvent::Type type, float x, float y) {
    // Browsers only make mouse events from touches after the touch handler let them through;
    // ours never does, so every mouse event here is a real mouse.
    if (type == Type::PointerDown) _mouseDown = true;
    if (type == Type::PointerUp) {
        if (!_mouseDown) return;  // a press that started outside the canvas
        _mouseDown = false;
    }
    // The position is converted when the event arrives, with the layout of that moment, not the
    // one in force when Poll runs.
    _pending.push_back({type, MousePointer, _layout().WindowToContent(x, y), Key::None, {}});
}

bool WebInput::Touch(InputEvent::Type type, long finger, float x, float y) {
    // With finger 5 down, finger 7 is dropped. When 5 lifts, _finger is empty and 7 still does not
    // match, so 7 stays ignored until a new touch begins.
    if (type == Type::PointerDown && !_finger) _finger = finger;
    if (_finger != finger) return false;
    if (type == Type::PointerUp) _finger.reset();
    _pending.push_back({type, TouchPointer, _layout().WindowToContent(x, y), Key::None, {}});
    return true;
}

void WebInput::KeyEvent(InputEvent::Type type, Key key) {
    // The 0 only fills the pointer field; a key event does not belong to the mouse.
    _pending.push_back({type, 0, {}, key, {}});
}

void WebInput::Typed(const char* text) {
    _pending.push_back({Type::Text, 0, {}, Key::None, text});
}

void WebInput::Poll(std::vector<InputEvent>& events) {
    // Appends, so events the caller already holds are kept and come first.
    events.insert(events.end(), _pending.begin(), _pending.end());
    _pending.clear();
}

}  // namespace engine::web
