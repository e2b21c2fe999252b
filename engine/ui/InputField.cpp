/*
 * Edits a string from the keyboard while the event system's selection is on this object. Incoming
 * text goes through Accept, which filters it by content type and length, and then through Write,
 * which stores it, refreshes the display and may notify. Update applies the frame's edits before
 * it looks for a loss of focus, so onEndEdit carries the final text.
 */
#include "engine/ui/InputField.h"

#include <algorithm>

#include "engine/core/Error.h"
#include "engine/core/Input.h"
#include "engine/ui/EventSystem.h"

namespace engine {

namespace {

bool IsContinuationByte(char c) {
    // UTF-8 bytes after the first of a character have the form 10xxxxxx.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

int CodePointCount(const std::string& text) {
    int count = 0;
    for (char c : text) count += IsContinuationByte(c) ? 0 : 1;
    return count;
}

void DropLastCodePoint(std::string& text) {
    while (!text.empty() && IsContinuationByte(text.back())) text.pop_back();
    // The loop has removed the trailing bytes, so this takes the lead byte: for a two-byte
    // character the loop pops one and this line the other.
    if (!text.empty()) text.pop_back();
}

}  // namespace

std::string InputField::Accept(const std::string& text, const std::string& typed) const {
    std::string result = text;
    for (size_t i = 0; i < typed.size(); ++i) {
        char c = typed[i];
        bool starts = !IsContinuationByte(c);
        // The limit is tested only where a character starts, so a multi-byte character is taken
        // whole or not at all.
        if (starts && _characterLimit > 0 && CodePointCount(result) >= _characterLimit) break;
        // Without the cast, bytes from 0x80 up would be negative where char is signed, and would
        // be dropped as control characters.
        if (static_cast<unsigned char>(c) < 0x20) continue;  // no control characters
        switch (_contentType) {
            case ContentType::Standard:
                break;
            case ContentType::IntegerNumber:
                if (c < '0' || c > '9') continue;
                break;
            case ContentType::DecimalNumber:
                // A second dot fails this test and then the digit test below, so "1.2.3" becomes
                // "1.23".
                if (c == '.' && result.find('.') == std::string::npos) break;
                if (c < '0' || c > '9') continue;
                break;
        }
        result += c;
    }
    return result;
}

void InputField::SetText(const std::string& text) {
    Write(Accept("", text), true);
}

void InputField::SetTextWithoutNotify(const std::string& text) {
    Write(Accept("", text), false);
}

void InputField::SetContentType(ContentType type) {
    _contentType = type;
    // Filters the stored text again under the new rule, without raising onValueChanged; the shown
    // text follows at the next refresh.
    _text = Accept("", _text);
}

void InputField::SetCharacterLimit(int limit) {
    Check(limit >= 0, "a character limit is 0 (none) or more");
    _characterLimit = limit;
    _text = Accept("", _text);
}

void InputField::Write(const std::string& text, bool notify) {
    // Equal text ends here, so a handler that sets the same text again does not start another
    // round of notifications.
    if (text == _text) return;
    _text = text;
    RefreshShownText();
    if (notify) onValueChanged.Raise(_text);
}

bool InputField::IsFocused() const {
    EventSystem* events = EventSystem::Current();
    // A selected field that stops being interactable counts as unfocused, which makes Update end
    // its edit.
    return events && events->CurrentSelected() == &gameObject() && IsInteractable();
}

bool InputField::AnyFocused() {
    EventSystem* events = EventSystem::Current();
    GameObject* selected = events ? events->CurrentSelected() : nullptr;
    InputField* field = selected ? selected->GetComponent<InputField>() : nullptr;
    return field && field->IsFocused();
}

void InputField::ActivateInputField() {
    if (EventSystem* events = EventSystem::Current(); events && IsInteractable())
        events->SetSelected(&gameObject());
}

void InputField::DeactivateInputField() {
    EventSystem* events = EventSystem::Current();
    if (events && events->CurrentSelected() == &gameObject()) events->SetSelected(nullptr);
}

void InputField::Update() {
    bool focused = IsFocused();
    if (focused) {
        std::string text = _text;
        const std::string& edits = Input::TextEdits();
        // Splits the edits at backspaces and applies the pieces in order: "ab\bc" on an empty text
        // gives "ab", "a", then "ac". The min turns "not found" into the end of the string, after
        // which start passes the size and the loop ends.
        for (size_t start = 0; start <= edits.size();) {
            size_t backspace = std::min(edits.find('\b', start), edits.size());
            text = Accept(text, edits.substr(start, backspace - start));
            if (backspace < edits.size()) DropLastCodePoint(text);
            start = backspace + 1;
        }
        // One write for the whole frame, so several keystrokes raise at most one change.
        Write(text, true);
        if (Input::KeyDown(Key::Enter)) {
            DeactivateInputField();
            focused = false;
        }
    }
    // Compares with the previous Update, so focus lost in between, by a press elsewhere for
    // example, also ends the edit here.
    if (_wasFocused && !focused) onEndEdit.Raise(_text);
    _wasFocused = focused;
    RefreshShownText();
}

void InputField::RefreshShownText() {
    bool focused = IsFocused();
    if (Text* text = textComponent.Get()) text->SetText(focused ? _text + Caret : _text);
    bool hinted = _text.empty() && !focused;
    if (Text* hint = placeholder.Get(); hint && hint->gameObject().ActiveSelf() != hinted)
        hint->gameObject().SetActive(hinted);
}

}  // namespace engine
