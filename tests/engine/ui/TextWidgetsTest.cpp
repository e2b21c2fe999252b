// The text field and the drop-down through the real frame loop: the pointer focuses and
// chooses, the keyboard types.
#include "engine/core/Input.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "support/UiFixture.h"

namespace {

using namespace engine;

class TextWidgetsTest : public testing_support::UiFixture {
protected:
    TextWidgetsTest() {
        scene().Create("EventSystem")->AddComponent<EventSystem>();
        canvas = MakeCanvas();
    }
    // Takes a point in canvas units from the canvas's centre and gives screen pixels: at scale 1
    // on a 1080x1920 screen, (0, 300) becomes (540, 1260).
    Vec2 Screen(Vec2 canvasPoint) const {
        return Canvas::ScreenSize() * 0.5f + canvasPoint * canvas->ScaleFactor();
    }
    // The press and the release fall in different input frames, and the two engine frames let the
    // widget handle both.
    void Tap(Vec2 at) {
        input().Press(Screen(at));
        input().NextFrame();
        input().Release(Screen(at));
        engine.RunFrames(2);
    }
    InputField* MakeField(Vec2 at,
                          InputField::ContentType type = InputField::ContentType::Standard) {
        GameObject* object = scene().Create("Field", &canvas->transform());
        object->AddComponent<Image>();
        // The image has to be added first, since it brings the RectTransform dereferenced here.
        Apply(*object->GetComponent<RectTransform>(),
              {.anchoredPosition = at, .sizeDelta = {400, 100}});
        auto* field = object->AddComponent<InputField>();
        field->SetContentType(type);
        field->textComponent = scene().Create("Text", &object->transform())->AddComponent<Text>();
        // Every finished edit lands in the fixture's list, whichever field it came from, so tests
        // can count edits as well as read them.
        field->onEndEdit.Add(field->Life(), [this](std::string text) { ended.push_back(text); });
        return field;
    }
    Canvas* canvas = nullptr;
    std::vector<std::string> ended;
};

TEST_F(TextWidgetsTest, AFocusedFieldTakesTypingBackspaceAndEnter) {
    InputField* field = MakeField({0, 0});
    input().TypeText("ignored");
    engine.RunFrame();
    EXPECT_EQ(field->GetText(), "") << "no focus, no typing";
    Tap({0, 0});
    ASSERT_TRUE(field->IsFocused());
    EXPECT_TRUE(InputField::AnyFocused());
    // Only what is typed from here on may show up; the text typed without focus must not have been
    // held back for later.
    input().TypeText("ab");
    input().TapKey(Key::Backspace);
    input().TypeText("cé");
    engine.RunFrame();
    EXPECT_EQ(field->GetText(), "acé") << "edits of one frame in their order";
    // The caret belongs to the displayed text only; the field's own value never contains it.
    EXPECT_EQ(field->textComponent->GetText(), std::string("acé") + InputField::Caret);
    // The é takes two bytes in UTF-8, and both must go. Removing one byte would leave a broken
    // character behind the "ac".
    input().TapKey(Key::Backspace);
    engine.RunFrame();
    EXPECT_EQ(field->GetText(), "ac") << "a backspace takes a whole character";
    input().TapKey(Key::Enter);
    engine.RunFrame();
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"ac"});
    EXPECT_EQ(field->textComponent->GetText(), "ac") << "no caret once the edit ended";
}

TEST_F(TextWidgetsTest, APressElsewhereEndsTheEdit) {
    InputField* field = MakeField({0, 0});
    Tap({0, 0});
    // The field reaches 50 units above and below the centre, so a point 500 up is well outside it.
    Tap({0, 500});
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended.size(), 1u);
}

TEST_F(TextWidgetsTest, ContentTypesKeepOutWhatMayNotBeTyped) {
    struct Case {
        InputField::ContentType type;
        int limit;
        const char* typed;
        const char* expected;
    };
    // A limit of 0 means no limit. The integer field drops the minus because it is not at the
    // front, and the decimal field keeps the first point only, so 2.5.1x becomes 2.51. Tabs and
    // line breaks are dropped from a standard field.
    const Case cases[] = {{InputField::ContentType::IntegerNumber, 0, "1a2-3.4", "1234"},
                          {InputField::ContentType::DecimalNumber, 0, "2.5.1x", "2.51"},
                          {InputField::ContentType::Standard, 3, "abcdef", "abc"},
                          {InputField::ContentType::Standard, 0, "a\tb\nc", "abc"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        InputField* field = MakeField({0, 0}, c.type);
        field->SetCharacterLimit(c.limit);
        Tap({0, 0});
        input().TypeText(c.typed);
        engine.RunFrame();
        EXPECT_EQ(field->GetText(), c.expected);
        // Setting the text replaces what was typed and goes through the same filter and limit.
        field->SetText(c.typed);
        EXPECT_EQ(field->GetText(), c.expected) << "set from code too";
        // The next case puts its field on the same spot, so the old one is removed and a frame run
        // before the next tap.
        scene().Destroy(&field->gameObject());
        engine.RunFrame();
    }
}

TEST_F(TextWidgetsTest, ADropDownOpensChoosesAndCloses) {
    GameObject* object = scene().Create("Dropdown", &canvas->transform());
    object->AddComponent<Image>();
    Apply(*object->GetComponent<RectTransform>(),
          {.anchoredPosition = {0, 300}, .sizeDelta = {300, 80}});
    auto* dropdown = object->AddComponent<Dropdown>();
    dropdown->captionText = scene().Create("Caption", &object->transform())->AddComponent<Text>();
    // The top pivot at y 260 meets the lower edge of the drop-down, which is 80 high around 300.
    // The list starts with no height and grows downwards when opened.
    RectTransform* list =
        MakeRect("List", canvas->transform(),
                 {.pivot = {0.5f, 1}, .anchoredPosition = {0, 260}, .sizeDelta = {300, 0}});
    list->gameObject().SetActive(false);
    dropdown->optionList = list;
    dropdown->SetOptions({"one", "two", "three"});
    std::vector<int> changes;
    dropdown->onValueChanged.Add([&](int index) { changes.push_back(index); });
    EXPECT_EQ(dropdown->captionText->GetText(), "one");

    Tap({0, 300});
    ASSERT_TRUE(dropdown->IsExpanded());
    EXPECT_FLOAT_EQ(list->Size().y, 3 * dropdown->optionHeight);
    // Rows run down from 260, so two and a half row heights reach the middle of the third row,
    // whose index is 2.
    Tap({0, 260 - dropdown->optionHeight * 2.5f});  // the third row
    EXPECT_EQ(changes, std::vector<int>{2});
    EXPECT_EQ(dropdown->captionText->GetText(), "three");
    EXPECT_FALSE(dropdown->IsExpanded());

    Tap({0, 300});
    // Closing without a choice must leave the value at 2, which the two calls below rely on.
    Tap({0, -600});  // outside
    EXPECT_FALSE(dropdown->IsExpanded());
    dropdown->SetValue(2);
    dropdown->SetValue(9);  // clamped to the last, which it already is
    EXPECT_EQ(changes, std::vector<int>{2}) << "no change, no event";
}

}  // namespace
