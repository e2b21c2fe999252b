/*
 * Checks the level record's way in and out of JSON, and the level made from it. Reading is tested
 * with a full text, a nearly empty one and a table of bad ones that must raise InputError. Writing
 * is tested by a round trip and by comparison with a tree that the JSON library dumps, so a new or
 * moved member has to be changed in the record, in FullLevel and in TreeDump together. The lists
 * sit behind pointers, which is why sharing and cloning have a test of their own.
 */
#include "game/level/LevelData.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/core/Error.h"

using namespace game;

namespace {

// Holds unknown members at two depths, "magnitude" inside a cell and "somethingNew" at the top, so
// skipping them is tested in nested objects too.
const char* FullLevel = R"({"sizeX": 5.5, "sizeY": 4, "moveCount": 0, "time": 0,
    "customSeed": true, "seed": 42, "autoTask": false,
    "tasks": [{"colorIndex": -1, "targetCount": 30}, {"colorIndex": -2, "targetCount": 2}],
    "butterflyFrequency": 7, "ballFrequency": 0, "manuelTiles": false,
    "tileBases": [{"cellIndex": {"x": 1, "y": 0, "z": 2, "magnitude": 2.2},
                   "tileColors": [0, 0, -3]}],
    "useCustomColors": true, "colorList": [0, 1, 2],
    "additionalColorList": [{"colorIndex": 3, "openMoveCount": 15}],
    "somethingNew": {"ignored": true}})";

TEST(LevelDataTest, ReadsEveryMemberAndIgnoresUnknownOnes) {
    LevelData d = LevelData::FromJson(FullLevel);
    EXPECT_EQ(d.sizeX, 5.5f);
    EXPECT_EQ(d.sizeY, 4);
    EXPECT_TRUE(d.customSeed);
    EXPECT_EQ(d.seed, 42);
    EXPECT_EQ(*d.tasks, (std::vector<LevelTaskData>{{-1, 30}, {-2, 2}}));
    EXPECT_EQ(*d.tileBases, (std::vector<HexTileBaseData>{{{1, 0, 2}, {0, 0, -3}}}));
    EXPECT_EQ(*d.colorList, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(*d.additionalColorList, (std::vector<LevelAdditionalColorData>{{3, 15}}));
    EXPECT_EQ(d.butterflyFrequency, 7);
}

TEST(LevelDataTest, WritingAndReadingBackGivesTheSameRecordAndFloatsStayShort) {
    LevelData d = LevelData::FromJson(FullLevel);
    // 0.1f widened to double would print as 0.10000000149011612. The comma in the text searched
    // for below proves that the number ends right after 0.1.
    d.time = 0.1f;
    std::string text = d.ToJson();
    EXPECT_NE(text.find("\"sizeX\":5.5"), std::string::npos) << text;
    EXPECT_NE(text.find("\"time\":0.1,"), std::string::npos) << text;
    EXPECT_LT(text.find("\"sizeX\""), text.find("\"sizeY\"")) << "members in field order";
    LevelData back = LevelData::FromJson(text);
    // Compares the texts, not the records: a value that changed on the way through would show up
    // in the second text.
    EXPECT_EQ(back.ToJson(), text);
}

TEST(LevelDataTest, MissingMembersKeepTheirDefaultsAndListsAreEmpty) {
    LevelData d = LevelData::FromJson(R"({"sizeX": 3, "sizeY": 3})");
    EXPECT_FALSE(d.customSeed);
    EXPECT_TRUE(d.tasks->empty());
    EXPECT_TRUE(d.tileBases->empty());
    // The text gives neither moveCount nor time, so the level made from it has no move limit and
    // no timer.
    auto level = d.Get();
    EXPECT_FALSE(level->IsMovesOn());
    EXPECT_FALSE(level->IsTimerOn());
    EXPECT_EQ(level->Size(), (engine::Vec2{3, 3}));
    EXPECT_EQ(level->Index, 0);
    EXPECT_FALSE(level->IsBossLevel);
}

TEST(LevelDataTest, ALevelSharesItsRecordsLists) {
    LevelData d = LevelData::FromJson(FullLevel);
    auto level = d.Get();
    // Added after Get, yet the level sees it: 2 tasks from the text plus this one make 3. Clearing
    // the clone's list leaves those 3 alone, so Clone has to copy the lists and not just the
    // pointers.
    d.tasks->push_back({0, 5});
    EXPECT_EQ(level->Tasks().size(), 3u);
    LevelData copy = d.Clone();
    copy.tasks->clear();
    EXPECT_EQ(level->Tasks().size(), 3u);
}

// Nested(2) gives "[[]]", which is valid JSON, so depth is the one thing that can be wrong with it
// as a text.
std::string Nested(int depth) {
    return std::string(static_cast<size_t>(depth), '[') +
           std::string(static_cast<size_t>(depth), ']');
}

// LongList(3) gives "0,0,0"; the first 0 is written before the loop, so a count below 1 still
// gives one element.
std::string LongList(int count) {
    std::string list = "0";
    for (int i = 1; i < count; ++i) list += ",0";
    return list;
}

TEST(LevelDataTest, BadInputNamesWhatWasWrongInABoundedMessage) {
    struct Case {
        std::string json;
        const char* mentions;
    };
    // The numbers sit just past different limits. 1e400 overflows a double and fails in the
    // parser, while 1e300 is a fine double but no float. 4294967297 is 2^32 + 1 and would turn
    // into seed 1 if it were cut to 32 bits. Sixty nested arrays stay under the depth limit of 64,
    // so that text gets as far as the type check of sizeY; 20,000 do not.
    const Case cases[] = {
        {"{\"sizeX\": 5", "not JSON"},
        {"[1, 2]", "should be an object"},
        {R"({"sizeY": "four"})", "\"sizeY\""},
        {R"({"tasks": {"colorIndex": 1}})", "\"tasks\" should be an array"},
        {R"({"tileBases": [{"tileColors": [1, "red"]}]})", "tileBases[0].tileColors[1]"},
        {R"({"tileBases": [{"cellIndex": {"x": 1.5}}]})", "cellIndex.\"x\""},
        {R"({"sizeX": 1e400})", "not JSON"},
        {R"({"tasks": [{"colorIndex": 7E463}]})", "not JSON"},
        {R"({"time": 1e300})", "fits a float"},
        {R"({"seed": 18446744073709551615})", "\"seed\" should be a 32-bit integer"},
        {R"({"seed": 4294967297})", "\"seed\" should be a 32-bit integer"},
        {R"({"colorList": [2147483648]})", "colorList[0]"},
        {"{\"sizeY\": " + Nested(20'000) + "}", "nested deeper than 64"},
        {"{\"sizeY\": " + Nested(60) + "}", "\"sizeY\""},
        {"{\"sizeY\": \"" + std::string(100'000, 'x') + "\"}", "\"sizeY\""},
        {"{\"sizeY\": [" + LongList(50'000) + "]}", "\"sizeY\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json.substr(0, 80));
        try {
            LevelData::FromJson(c.json);
            // Records the failure without throwing, so the remaining cases still run. An exception
            // of another type is not caught here and fails the test.
            ADD_FAILURE() << "accepted";
        } catch (const engine::InputError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(c.mentions), std::string::npos) << message;
            EXPECT_LT(message.size(), 400u) << "quotes a bounded excerpt";
        }
    }
}

// The record as a JSON tree dumped by the library: how the save and the level files were always
// written. The writer must give the same bytes.
std::string TreeDump(const LevelData& d) {
    using ordered = nlohmann::ordered_json;
    // Reads the shortest float text back as a double, so the library prints 0.1 for 0.1f and not
    // the widened digits. NaN and infinity pass through as "nan" and "inf", and the library dumps
    // them as null.
    const auto shortest = [](float f) {
        char buffer[32];
        auto result = std::to_chars(buffer, buffer + sizeof buffer, f);
        return std::stod(std::string(buffer, result.ptr));
    };
    // Created as arrays because a default JSON value is null: an empty list has to dump as [] and
    // not as null.
    ordered tasks = ordered::array(), bases = ordered::array(), extra = ordered::array();
    for (const auto& t : *d.tasks)
        tasks.push_back({{"colorIndex", t.colorIndex}, {"targetCount", t.targetCount}});
    for (const auto& b : *d.tileBases)
        bases.push_back(
            {{"cellIndex", {{"x", b.cellIndex.x}, {"y", b.cellIndex.y}, {"z", b.cellIndex.z}}},
             {"tileColors", b.tileColors}});
    for (const auto& a : *d.additionalColorList)
        extra.push_back({{"colorIndex", a.colorIndex}, {"openMoveCount", a.openMoveCount}});
    // An ordered object keeps the order of insertion, so the assignments below fix the member
    // order that ToJson has to match.
    ordered j = ordered::object();
    j["sizeX"] = shortest(d.sizeX);
    j["sizeY"] = d.sizeY;
    j["moveCount"] = d.moveCount;
    j["time"] = shortest(d.time);
    j["customSeed"] = d.customSeed;
    j["seed"] = d.seed;
    j["autoTask"] = d.autoTask;
    j["tasks"] = tasks;
    j["butterflyFrequency"] = d.butterflyFrequency;
    j["ballFrequency"] = d.ballFrequency;
    j["manuelTiles"] = d.manuelTiles;
    j["tileBases"] = bases;
    j["useCustomColors"] = d.useCustomColors;
    j["colorList"] = *d.colorList;
    j["additionalColorList"] = extra;
    return j.dump();
}

TEST(LevelDataTest, TheRecordIsWrittenByteForByteAsTheJsonTreeDumpsIt) {
    // Parses the text anew for each case; copies of one record could share their lists, and a
    // change would leak into other cases.
    const auto with = [](std::function<void(LevelData&)> change) {
        LevelData d = LevelData::FromJson(FullLevel);
        change(d);
        return d;
    };
    // Stack heights run from 0 to 4 and colours from 0 to 7. Cell (3, 0, 4), for example, gets (3
    // + 4) mod 5 = 2 tiles of colour 3, and cell (0, 0, 0) gets an empty list.
    const auto board = [](int columns, int rows) {
        LevelData d;
        d.sizeX = static_cast<float>(columns) + 0.5f;
        d.sizeY = rows;
        d.manuelTiles = true;
        for (int z = 0; z < rows; ++z)
            for (int x = 0; x < columns; ++x)
                d.tileBases->emplace_back(
                    codebase::Vec3Int{x, 0, z},
                    std::vector<int>(static_cast<size_t>((x + z) % 5), x % 8));
        return d;
    };
    struct Case {
        const char* what;
        LevelData record;
    };
    const Case cases[] = {
        {"a default record", LevelData()},
        {"every member set", LevelData::FromJson(FullLevel)},
        {"empty stacks and lists", with([](LevelData& d) {
             d.tileBases->assign(3, HexTileBaseData({0, 0, 0}, {}));
             d.colorList->clear();
             d.additionalColorList->clear();
             d.tasks->clear();
         })},
        {"the special tiles and tasks", with([](LevelData& d) {
             d.tileBases->push_back(HexTileBaseData({2, 0, 3}, {-2, -3, -1, 7}));
             d.tasks->assign({{-3, 0}, {-2, -4}, {-1, 1}});
         })},
        {"integer limits", with([](LevelData& d) {
             d.sizeY = INT_MIN;
             d.moveCount = INT_MAX;
             d.seed = INT_MIN;
             d.tileBases->push_back(HexTileBaseData({INT_MAX, INT_MIN, -1}, {INT_MIN, INT_MAX}));
             d.additionalColorList->push_back({INT_MAX, INT_MIN});
         })},
        {"whole, short and long floats", with([](LevelData& d) {
             d.sizeX = 8;
             d.time = 1.0f / 3;
         })},
        {"float limits", with([](LevelData& d) {
             d.sizeX = FLT_MAX;
             d.time = FLT_TRUE_MIN;
         })},
        {"large and small exponents", with([](LevelData& d) {
             d.sizeX = 1e20f;
             d.time = -1.5e-7f;
         })},
        {"negative zero and no number", with([](LevelData& d) {
             d.sizeX = -0.0f;
             d.time = std::nanf("");
         })},
        {"infinity", with([](LevelData& d) {
             d.sizeX = INFINITY;
             d.time = -INFINITY;
         })},
        {"the largest board, full", board(8, 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.record.ToJson(), TreeDump(c.record));
    }
}

}  // namespace
