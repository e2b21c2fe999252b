/*
 * Covers the way from remote configuration text to typed values, and the writing of single members
 * back to text. Parse drops braces, quotes, spaces and line feeds, splits members at commas and
 * keeps each value as plain text in a dictionary. Types come in later, when GetInt or GetFloat
 * reads a value, so a badly formed number passes Parse and fails at the read. This is much less
 * than full JSON: commas and colons have their meaning inside quoted values too.
 */
#include "codebase/remote/QuibJsonParser.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "codebase/remote/RemoteField.h"

using namespace codebase;

namespace {

TEST(QuibJsonParserTest, ReadsFlatMembersTheSimpleWay) {
    struct Case {
        const char* why;
        std::string json;
        std::map<std::string, std::string> expected;
    };
    // In the table case the member falls apart at its colons into the key, 2, 2;3 and 3, and the
    // piece right after the key becomes the value. Anything that needs a whole table must not use
    // colons in it.
    const Case cases[] = {
        {"the default master text", "{ \"test_key\": 1}", {{"test_key", "1"}}},
        {"numbers and quoted numbers",
         "{\"_claimThreshold\": 8, \"_tileHeight\": \"3.5\"}",
         {{"_claimThreshold", "8"}, {"_tileHeight", "3.5"}}},
        {"line feeds and spaces vanish, inside values too",
         "{\n \"a\": \"x y\",\n \"b\": 2\n}",
         {{"a", "xy"}, {"b", "2"}}},
        {"a table is cut at its first colon",
         "{\"_tileAmountDecider\": \"2:2;3:3\"}",
         {{"_tileAmountDecider", "2"}}},
        {"tabs and carriage returns stay", "{\"a\":\t1\r}", {{"a", "\t1\r"}}},
        {"no braces needed", "a:1", {{"a", "1"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        QuibDictionary dictionary = QuibJsonParser::Parse(c.json);
        // The count catches extra keys, which the loop over the expected ones would miss.
        EXPECT_EQ(dictionary.Count(), c.expected.size());
        for (const auto& [key, value] : c.expected) {
            // The assertion ends the test here, so GetString is not asked for a key that is
            // absent.
            ASSERT_TRUE(dictionary.ContainsKey(key)) << key;
            EXPECT_EQ(dictionary.GetString(key), value);
        }
    }
}

TEST(QuibJsonParserTest, APieceWithoutAColonOrATwiceUsedKeyIsAParseError) {
    struct Case {
        const char* why;
        std::string json, described;
    };
    // A trailing comma leaves an empty piece behind it, and a piece without a colon is refused,
    // not skipped. For the doubled key neither value wins.
    const Case cases[] = {
        {"empty text", "", "no ':'"},
        {"only braces", "{ }", "no ':'"},
        {"a member without a colon", "{\"_claimThreshold\" 8}", "no ':'"},
        {"a trailing comma", "{\"a\": 1,}", "no ':'"},
        {"a key twice", "{\"a\": 1, \"a\": 2}", "\"a\" occurs twice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        try {
            QuibJsonParser::Parse(c.json);
            // Reached only when Parse returns normally, so a missing exception cannot pass
            // unnoticed.
            ADD_FAILURE() << "parsed";
        } catch (const QuibJsonParseError& e) {
            EXPECT_NE(std::string(e.what()).find(c.described), std::string::npos) << e.what();
        }
    }
}

TEST(QuibDictionaryTest, FloatsReadWholeAndDigitsAroundTheFirstSeparator) {
    struct Case {
        const char* text;
        float expected;
    };
    // Point and comma both separate, and a second separator ends the number: 1.2.3 reads as 1.2.
    // The sign has to survive a whole part of zero, as in -0.5, and zeros after the separator
    // count, as in 0.05. Without a separator an exponent works, so 1e2 gives 100.
    const Case cases[] = {{"1.05", 1.05f},   {"-0.5", -0.5f}, {"7", 7.0f},    {"-1.5", -1.5f},
                          {"0.05", 0.05f},   {"2,5", 2.5f},   {"3.5", 3.5f},  {"-7", -7.0f},
                          {"1.2.3", 1.2f},   {"1e2", 100.0f}, {"0.9", 0.9f},  {"10.25", 10.25f},
                          {"-0,05", -0.05f}, {"+7", 7.0f},    {"+7.5", 7.5f}, {"+0,5", 0.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QuibDictionary dictionary;
        dictionary.Add("k", c.text);
        EXPECT_EQ(dictionary.GetFloat("k"), c.expected);
    }
}

TEST(QuibDictionaryTest, ValuesThatDoNotReadAsTheirTypeAreInputErrorsNamingKeyAndValue) {
    struct Case {
        const char* text;
        bool asInt;
    };
    // A float is a finite number that a 32-bit float holds, as the remote file's numbers are.
    const Case cases[] = {{"", false},      {".5", false},   {"5.", false},        {"1.x", false},
                          {"abc", false},   {"1.-5", false}, {"--1.5", false},     {"", true},
                          {"8.5", true},    {"abc", true},   {"2147483648", true}, {"nan", false},
                          {"inf", false},   {"-inf", false}, {"infinity", false},  {"1e39", false},
                          {"-1e39", false}, {"+-7", false},  {"-+7", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.asInt ? "int " : "float ") + "'" + c.text + "'");
        QuibDictionary dictionary;
        dictionary.Add("_key", c.text);
        try {
            if (c.asInt)
                dictionary.GetInt("_key");
            else
                dictionary.GetFloat("_key");
            ADD_FAILURE() << "read";
        } catch (const engine::InputError& e) {
            std::string message = e.what();
            EXPECT_NE(message.find("_key"), std::string::npos) << message;
            // Searching with the quotes makes sure the whole value is reported, not just a longer
            // text that contains it.
            EXPECT_NE(message.find("\"" + std::string(c.text) + "\""), std::string::npos)
                << message;
        }
    }
}

TEST(QuibDictionaryTest, IntegersReadAsDecimalWithinThirtyTwoBits) {
    QuibDictionary dictionary;
    dictionary.Add("a", "8");
    dictionary.Add("b", "-2147483648");
    dictionary.Add("c", "\t12\r");
    // The tab and carriage return that Parse leaves in a value do no harm here, because the number
    // is read without them.
    EXPECT_EQ(dictionary.GetInt("a"), 8);
    EXPECT_EQ(dictionary.GetInt("b"), -2147483648);
    EXPECT_EQ(dictionary.GetInt("c"), 12);
    // An absent key raises a different error from an unreadable value, so handlers for bad input
    // do not catch it as such.
    EXPECT_THROW(dictionary.GetInt("missing"), engine::ProgrammingError);
}

TEST(RemoteFieldTest, ToJsonWritesOneMemberWithItsTrailingComma) {
    struct Case {
        RemoteField field;
        std::string expected;
    };
    // Strings are written in quotes and floats in short form: 1.0f becomes 1 and 1.3f becomes 1.3.
    // Parse refuses a trailing comma, so members joined from these texts need the last one removed
    // before they can be read back.
    const Case cases[] = {
        {{"_maxSpawnColor", "", 3, RcType::Int}, "\"_maxSpawnColor\":3,"},
        {{"_name", "", std::string("abc"), RcType::String}, "\"_name\":\"abc\","},
        {{"_eventDelayTime", "", 0.5f, RcType::Float}, "\"_eventDelayTime\":0.5,"},
        {{"_gridGap", "", 1.0f, RcType::Float}, "\"_gridGap\":1,"},
        {{"_holderHeight", "", 1.3f, RcType::Float}, "\"_holderHeight\":1.3,"},
        {{"_jsonLevelData", "", std::string(""), RcType::String}, "\"_jsonLevelData\":\"\","},
    };
    for (const auto& c : cases) EXPECT_EQ(c.field.ToJson(), c.expected);
}

}  // namespace
