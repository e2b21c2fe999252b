#pragma once
// A one-line text field. A press on it focuses it (it becomes the event system's selection);
// while focused it takes the text typed on the keyboard, Backspace takes the last character
// away, and Enter ends the edit, as does a press anywhere else. Ending an edit raises onEndEdit
// with the text. Its content type keeps out what may not be typed: any text, whole numbers or
// decimal numbers ("." as the separator). The text component shows the text with a caret after
// it while the field is focused; the placeholder shows while the field is empty and unfocused.
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

class InputField final : public Selectable {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber };
    static constexpr const char* Caret = "|";

    Event<std::string> onValueChanged;  // after every change of the text
    Event<std::string> onEndEdit;       // the edit ended (Enter, or focus went elsewhere)

    // Scene settings.
    Ref<Text> textComponent;
    Ref<Text> placeholder;

    const std::string& GetText() const { return _text; }
    // Keeps what the content type and the limit allow, then notifies when the text changed.
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);
    ContentType GetContentType() const { return _contentType; }
    void SetContentType(ContentType type);
    // At most this many characters (code points); 0 for no limit.
    int CharacterLimit() const { return _characterLimit; }
    void SetCharacterLimit(int limit);

    bool IsFocused() const;
    // Whether any input field has the keyboard now: keyboard shortcuts wait while one has.
    static bool AnyFocused();
    void ActivateInputField();
    void DeactivateInputField();

    void Update() override;
    void LateUpdate() override { RefreshShownText(); }

private:
    // `typed` appended to `text`, keeping only what the content type allows.
    std::string Accept(const std::string& text, const std::string& typed) const;
    void Write(const std::string& text, bool notify);
    void RefreshShownText();

    std::string _text;
    ContentType _contentType = ContentType::Standard;
    int _characterLimit = 0;
    bool _wasFocused = false;
};

}  // namespace engine
