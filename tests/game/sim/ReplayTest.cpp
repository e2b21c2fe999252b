/*
 * Checks how a replay is read from JSON text or from a file, and that it is written back
 * unchanged. Good input gives the level, the seed and the moves in order; everything else must end
 * in an input error that says which member is wrong. The size limits are tried from both sides, at
 * the last accepted count and just past it. Reading from a file adds its own rules: the file's
 * name in the error, and a level path relative to the replay.
 */
#include "game/sim/Replay.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Error.h"

using namespace game;

namespace {

TEST(ReplayTest, ReadsTheLevelTheSeedAndTheMovesInOrder) {
    Replay replay = Replay::FromJson(R"({"level": 4, "seed": 77, "comment": "ignored",
        "moves": [{"from": {"x": 1, "z": 2}, "to": {"x": 3, "z": 0}},
                  {"from": {"x": 0, "z": 0}, "to": {"x": 5, "z": 6}}]})");
    EXPECT_EQ(replay.level, 4);
    EXPECT_EQ(replay.seed, 77);
    EXPECT_FALSE(replay.levelFile);
    // The text gives only x and z; the middle coordinate of each index is read as 0.
    const std::vector<ReplayMove> expected = {{{1, 0, 2}, {3, 0, 0}}, {{0, 0, 0}, {5, 0, 6}}};
    EXPECT_EQ(replay.moves, expected);
    EXPECT_EQ(Replay::FromJson(replay.ToJson().dump()).moves, expected) << "written as read";
}

TEST(ReplayTest, ABadReplayNamesWhatIsWrong) {
    struct Case {
        std::string json;
        const char* expected;  // a piece of the message
    };
    // The large numbers test for wrapping: 4294967297 is 2^32 + 1 and would turn into level 1 if
    // cut to 32 bits, while 2147483647 fits and is refused by the range alone. The 40 brackets
    // stay under the depth limit of 64, so that case has to fail on the member's type, not on
    // nesting.
    const Case cases[] = {
        {"[1, 2]", "not a JSON object"},
        {"{\"level\": 1,", "not JSON"},
        {"{\"moves\": []}", "exactly one of \"level\" and \"levelFile\""},
        {"{\"level\": 1, \"levelFile\": \"a.json\"}", "exactly one of"},
        {"{\"level\": 0}", "outside 1..1000000"},
        {"{\"level\": 2147483647}", "outside 1..1000000"},
        {"{\"level\": \"one\"}", "level is not a 32-bit integer"},
        {"{\"level\": 1, \"seed\": 1.5}", "seed is not a 32-bit integer"},
        {"{\"level\": 4294967297}", "level is not a 32-bit integer"},
        {"{\"level\": 1, \"seed\": 18446744073709551615}", "seed is not a 32-bit integer"},
        {"{\"level\": 1, \"seed\": 1e400}", "not JSON"},
        {"{\"level\": 1, \"x\": " + std::string(20'000, '[') + std::string(20'000, ']') + "}",
         "nested deeper than 64"},
        {"{\"level\": 1, \"moves\": [{\"from\": {\"x\": 1, \"z\": " + std::string(40, '[') +
             std::string(40, ']') + "}}]}",
         "moves[0].from.z is not a 32-bit integer"},
        {"{\"level\": 1, \"moves\": {}}", "\"moves\" is not an array"},
        {"{\"level\": 1, \"moves\": [{\"to\": {\"x\": 1, \"z\": 1}}]}", "moves[0] has no \"from\""},
        {"{\"level\": 1, \"moves\": [{\"from\": {\"x\": 1, \"z\": 1}, \"to\": {\"x\": 1}}]}",
         "moves[0].to has no \"z\""},
        {"{\"level\": 1, \"moves\": [{\"from\": {\"x\": 1, \"z\": 1}, \"to\": {\"x\": 1, \"z\": "
         "1}}, "
         "{\"from\": [1, 2], \"to\": {\"x\": 1, \"z\": 1}}]}",
         "moves[1].from is not an object"},
    };
    for (const Case& c : cases) {
        // One case is over 40,000 characters long, so only its start goes into the trace.
        SCOPED_TRACE(c.json.substr(0, 80));
        try {
            Replay::FromJson(c.json);
            ADD_FAILURE() << "read without complaint";
        } catch (const engine::InputError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
            EXPECT_LT(std::string(e.what()).size(), 400u) << "quotes a bounded excerpt";
        }
    }
}

// Past its limits a replay is refused before its moves are read into memory.
TEST(ReplayTest, AReplayPastItsLimitsIsRefused) {
    const std::string move = R"({"from": {"x": 1, "z": 2}, "to": {"x": 3, "z": 0}})";
    auto withMoves = [&](size_t count) {
        std::string text = R"({"level": 1, "moves": [)";
        for (size_t i = 0; i < count; ++i) text += (i ? "," : "") + move;
        return text + "]}";
    };
    // Exactly at the limit is still accepted, so the limit is inclusive; one move more must fail.
    EXPECT_EQ(Replay::FromJson(withMoves(Replay::MaxMoves)).moves.size(), Replay::MaxMoves);
    try {
        Replay::FromJson(withMoves(Replay::MaxMoves + 1));
        ADD_FAILURE() << "read without complaint";
    } catch (const engine::InputError& e) {
        EXPECT_NE(std::string(e.what()).find("more than the 10000"), std::string::npos) << e.what();
    }
    // The text is valid JSON with a member the reader would otherwise ignore, so its length is the
    // only reason to refuse it.
    const std::string padded =
        R"({"level": 1, "pad": ")" + std::string(Replay::MaxBytes, ' ') + "\"}";
    EXPECT_THROW(Replay::FromJson(padded), engine::InputError);
}

TEST(ReplayTest, AFileNamesItselfInItsErrorsAndFindsItsLevelFileBesideIt) {
    const auto folder = std::filesystem::temp_directory_path() / "hivestack-replay-test";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "good.json") << R"({"levelFile": "levels/mine.json"})";
    std::ofstream(folder / "bad.json") << R"({"level": -2})";

    // The relative path is resolved against the replay's folder, not the working directory.
    EXPECT_EQ(Replay::ReadFile(folder / "good.json").levelFile, folder / "levels/mine.json");
    try {
        Replay::ReadFile(folder / "bad.json");
        ADD_FAILURE() << "read without complaint";
    } catch (const engine::InputError& e) {
        EXPECT_NE(std::string(e.what()).find("bad.json"), std::string::npos) << e.what();
    }
    // A file that is not there gives the same kind of error as bad content, so callers need only
    // one handler.
    EXPECT_THROW(Replay::ReadFile(folder / "missing.json"), engine::InputError);
    std::filesystem::remove_all(folder);
}

}  // namespace
