/*
 * Checks rich text at three levels: stripping tags to plain text, parsing them into styled runs,
 * and a label component that offers both views of its string. The tables fix what counts as a tag:
 * anything not recognised stays as literal text, while a known closing tag without an opening one
 * vanishes.
 */
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include "support/UiFixture.h"

using namespace engine;

namespace {

TEST(RichTextTest, PlainTextDropsTheTagsAndKeepsEverythingElse) {
    struct Case {
        const char* text;
        const char* plain;
        const char* why;
    };
    // An opening tag is judged by itself. When its value is refused it stays as text and opens
    // nothing, so its closing tag counts as a stray and is dropped, as in the bad colour case.
    const Case cases[] = {
        {"120 <sprite=0>", "120 ", "the coin sprite tag"},
        {"<color=#FF0000>red</color> and <b>bold</b>", "red and bold", "colour and bold"},
        {"<COLOR=\"white\"><I>x</I></COLOR>", "x", "upper case names, a quoted value"},
        {"<size=120%>Big</size> <size=40>abs</size>", "Big abs", "relative and absolute sizes"},
        {"<u><s>both</s></u>", "both", "underline and strike-through"},
        {"a < b and c > d", "a < b and c > d", "angle brackets that are no tag"},
        {"1 <2> 3", "1 <2> 3", "a number in brackets"},
        {"<unknown>x</unknown>", "<unknown>x</unknown>", "unknown tags stay"},
        {"<color=nocolour>x</color>", "<color=nocolour>x",
         "a bad colour stays, the stray close goes"},
        {"<sprite=x>", "<sprite=x>", "a sprite needs an index"},
        {"<color>x", "<color>x", "a colour needs a value"},
        {"</b>stray", "stray", "a stray closing tag is dropped"},
        {"<b", "<b", "an unclosed tag"},
        {"<<b>x", "<x", "a bracket just before a tag"},
        {"", "", "empty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(StripRichText(c.text), c.plain);
    }
}

TEST(RichTextTest, RunsCarryTheStyleOfTheTagsAroundThem) {
    const Color base = Color::Hex(0x202020);
    const Color green{0, 1, 0, 0x80 / 255.0f};
    // The defaults describe an ordinary run; a sprite of -1 means the run is text, since 0 is a
    // valid index.
    auto run = [&](std::string text, Color color, float size, bool bold = false, int sprite = -1) {
        RichTextRun r;
        r.text = std::move(text);
        r.color = color;
        r.size = size;
        r.bold = bold;
        r.sprite = sprite;
        return r;
    };
    struct Case {
        const char* text;
        std::vector<RichTextRun> runs;
        const char* why;
    };
    // The base size is 40, so 50% gives 20 while a bare 60 replaces it. A sprite is a run of its
    // own with empty text. Neighbouring runs of equal style must come out as one.
    const Case cases[] = {
        {"10 <sprite=0>", {run("10 ", base, 40), run("", base, 40, false, 0)}, "a price"},
        {"<color=#00ff0080>g<b>gb</b></color>n",
         {run("g", green, 40), run("gb", green, 40, true), run("n", base, 40)},
         "nested tags"},
        {"<size=50%>s</size><size=60>t</size>", {run("s", base, 20), run("t", base, 60)}, "sizes"},
        {"a<b></b>b", {run("ab", base, 40)}, "an empty styled stretch merges the runs"},
        {"<color=red><color=#0000ff>b</color>r</color>",
         {run("b", Color(0, 0, 1), 40), run("r", Color(1, 0, 0), 40)},
         "a closing tag ends the innermost colour"},
        {"</color></size>x", {run("x", base, 40)}, "stray closing tags keep the base style"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(ParseRichText(c.text, base, 40), c.runs);
    }
}

class TextTest : public testing_support::UiFixture {};

TEST_F(TextTest, ALabelReadsItsStringWithOrWithoutRichText) {
    auto* label = scene().Create("Label")->AddComponent<Text>();
    label->SetText("{0} <sprite=0>");
    label->SetColor(Color::Black());
    EXPECT_EQ(label->PlainText(), "{0} ");
    // One run for the text and one for the sprite. The assertion stops the test before the
    // indexing below if there are none.
    ASSERT_EQ(label->Runs().size(), 2u);
    EXPECT_EQ(label->Runs()[0].color, Color::Black());
    // Turning rich text off must affect the string already set: the tag becomes literal text in a
    // single run.
    label->SetRichText(false);
    EXPECT_EQ(label->PlainText(), "{0} <sprite=0>");
    EXPECT_EQ(label->Runs().size(), 1u);
    EXPECT_NE(label->GetComponent<RectTransform>(), nullptr) << "a graphic brings its rect";
}

}  // namespace
