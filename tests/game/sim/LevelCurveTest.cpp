/*
 * Covers the path from difficulty targets and bot results to a curve that can be read as a table
 * or a picture. Targets are parsed from JSON and refused with an error that names the wrong
 * member. Simulated reports of both bots are then grouped with the targets into one point per
 * level, and the Markdown and SVG are checked by counting and finding pieces of their text. The
 * shipped targets are also held against the shipped levels, so adding a level without a target
 * fails here.
 */
#include "game/sim/LevelCurve.h"

#include <gtest/gtest.h>

#include "engine/core/Error.h"
#include "game/app/GameContent.h"
#include "support/GameFixture.h"

using namespace game;

namespace {

class LevelCurveTest : public testing_support::GameFixture {
protected:
    // The search resumes one character after each hit, so overlapping hits count too: "aa" is
    // found twice in "aaa".
    static int Count(const std::string& text, const std::string& piece) {
        int n = 0;
        for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
            ++n;
        return n;
    }
};

TEST_F(LevelCurveTest, TargetsFilesThatAreWrongAreRefusedNamingTheMember) {
    struct Case {
        const char* text;
        const char* named;
    };
    const Case cases[] = {
        {"[1]", "not a JSON object"},
        {R"({"levels": {}})", "levels is not an array"},
        {R"({"levels": [{"greedy": 90, "random": 50}]})", "levels[0].level"},
        {R"({"levels": [{"level": 1, "greedy": 101, "random": 50}]})", "levels[0].greedy"},
        {R"({"bosses": [{"boss": 1, "greedy": 50}]})", "bosses[0].random"},
        {R"({"levels": [{"level": 2, "greedy": 9, "random": 5}, {"level": 2, "greedy": 9,
             "random": 5}]})",
         "listed twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            CurveTargets::FromJson(c.text);
            // Reached only if the bad text was read without an error.
            ADD_FAILURE() << "accepted";
        } catch (const engine::InputError& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
        }
    }
    CurveTargets read = CurveTargets::FromJson(
        R"({"band": 5, "levels": [{"level": 3, "greedy": 90, "random": 40}]})");
    EXPECT_EQ(read.band, 5);
    EXPECT_EQ(read.levels.at(3).random, 40);
}

// Designers read the shipped targets beside every shipped level.
TEST_F(LevelCurveTest, TheShippedTargetsCoverEveryShippedLevelAndBossLevel) {
    CurveTargets targets = CurveTargets::ReadFile(DefaultTargetsFile());
    const GameContent& content = LoadGameContent();
    // Levels are numbered from 1. With every number up to the count present and the sizes equal,
    // the targets can hold no entry for a level that does not exist.
    for (int level = 1; level <= static_cast<int>(content.levels.size()); ++level)
        EXPECT_TRUE(targets.levels.count(level)) << "level " << level;
    for (int boss = 1; boss <= static_cast<int>(content.bossLevels.size()); ++boss)
        EXPECT_TRUE(targets.bosses.count(boss)) << "boss level " << boss;
    EXPECT_EQ(targets.levels.size(), content.levels.size());
    EXPECT_EQ(targets.bosses.size(), content.bossLevels.size());
}

// Two levels and a boss level with both bots: the boss level takes its place in the order a
// player meets it, and the table and the picture show both bots, the targets and the boss.
TEST_F(LevelCurveTest, TheCurveShowsBothBotsInPlayOrderWithTheBossMarked) {
    std::vector<LevelReport> reports;
    // The reports arrive bot by bot, three for each, so the curve has to bring the two reports of
    // a level together: six reports become three points.
    for (BotKind bot : {BotKind::Greedy, BotKind::Random}) {
        SimulationOptions options;
        options.firstLevel = 1;
        options.lastLevel = 2;
        options.firstBoss = options.lastBoss = 1;
        options.runs = 1;
        options.bot = bot;
        for (const LevelReport& report : Simulator(options).Run()) reports.push_back(report);
    }
    CurveTargets targets;
    // Level 2 is left without a target on purpose, which is why the picture has four target boxes
    // (two bots, two levels) and not six.
    targets.levels[1] = {100, 90};
    targets.bosses[1] = {60, 0};
    std::vector<CurvePoint> curve = CurveOf(reports, targets);
    ASSERT_EQ(curve.size(), 3u);
    EXPECT_EQ(curve[0].Label(), "1");
    EXPECT_EQ(curve[1].Label(), "2");
    EXPECT_EQ(curve[2].Label(), "B1");
    EXPECT_EQ(curve[2].reports.size(), 2u);

    std::string table = CurveMarkdown(curve, 10);
    // Two heading lines and one line for each of the three points.
    EXPECT_EQ(Count(table, "\n"), 5) << table;
    EXPECT_NE(table.find("| **B1** |"), std::string::npos) << table;
    EXPECT_NE(table.find("| 100 | 100 | 90 |"), std::string::npos) << "level 1's targets\n"
                                                                   << table;
    EXPECT_NE(table.find("| 2 | " + curve[1].Board() + " |"), std::string::npos) << table;

    std::string svg = CurveSvg(curve, 10);
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test.
    EXPECT_EQ(svg.rfind("<svg", 0), 0u);
    EXPECT_EQ(Count(svg, "stroke-width=\"2.5\""), 2) << "one rate line per bot";
    EXPECT_EQ(Count(svg, "stroke-dasharray"), 2) << "the boss line and its legend";
    EXPECT_EQ(Count(svg, "fill-opacity=\"0.18\""), 4) << "a target box per bot, two levels";
    EXPECT_NE(svg.find(">B1</text>"), std::string::npos);
}

}  // namespace
