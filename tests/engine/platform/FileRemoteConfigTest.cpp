// Remote values from the designer's file: what each kind of value reads as, and how a file that
// cannot be used is reported while the game keeps its defaults.
#include "engine/platform/FileRemoteConfig.h"

#include <gtest/gtest.h>

#include <sstream>

#include "support/ScopedEnvironment.h"
#include "engine/storage/StorageTestSupport.h"

namespace engine {
namespace {

using test::Lines;
using test::ScopedEnvironment;
using test::TempFolder;
using test::WriteBytes;

// One file, one key asked for, and what the three getters and the report must give for it.
struct FileCase {
    const char* why;
    // Absent and empty differ: with no value the file is never written and nothing is reported,
    // while an empty string writes a zero-length file that is faulted at 1:1.
    std::optional<std::string> contents;  // none: there is no file
    const char* key;
    // Filled for JSON strings alone. A number is not turned into text, nor are the digits of a
    // string read as a number.
    std::optional<std::string> text;
    // Needs a whole number that fits 32 bits: 2.0 gives 2, while 0.25 and 10000000000 give none.
    std::optional<int> integer;
    // Takes integers as well as fractions, but not 1e300, which is past the largest float of about
    // 3.4e38.
    std::optional<float> real;
    // Pieces of what is reported, each in some line; "@" stands for the file's path. Empty:
    // nothing reported.
    std::vector<std::string> reported;
};

const FileCase kFileCases[] = {
    {"an integer reads as both kinds of number, and is no text",
     R"({"_claimThreshold": 12})",
     "_claimThreshold",
     std::nullopt,
     12,
     12.0f,
     {"@: \"_claimThreshold\" holds 12, not a text; it keeps its default"}},
    {"a negative integer",
     R"({"_claimThreshold": -7})",
     "_claimThreshold",
     std::nullopt,
     -7,
     -7.0f,
     {"holds -7, not a text"}},
    {"a whole number written with a point is an integer",
     R"({"_gridGap": 2.0})",
     "_gridGap",
     std::nullopt,
     2,
     2.0f,
     {"holds 2.0, not a text"}},
    {"a fraction is no integer",
     R"({"_eventDelayTime": 0.25})",
     "_eventDelayTime",
     std::nullopt,
     std::nullopt,
     0.25f,
     {"@: \"_eventDelayTime\" holds 0.25, not an integer", "default"}},
    {"a text is only a text",
     R"({"_tileAmountDecider": "2:2;3:3"})",
     "_tileAmountDecider",
     "2:2;3:3",
     std::nullopt,
     std::nullopt,
     {"@: \"_tileAmountDecider\" holds \"2:2;3:3\""}},
    {"the master text keeps its escaped quotes",
     R"({"master_key": "{ \"_comboThreshold\": 3}", "_comboThreshold": 5})",
     "master_key",
     R"({ "_comboThreshold": 3})",
     std::nullopt,
     std::nullopt,
     {"\"master_key\""}},
    {"an integer past 32 bits",
     R"({"_initialCoinAmount": 10000000000})",
     "_initialCoinAmount",
     std::nullopt,
     std::nullopt,
     1e10f,
     {"\"_initialCoinAmount\" holds 10000000000"}},
    {"a number past a float",
     R"({"_tileHeight": 1e300})",
     "_tileHeight",
     std::nullopt,
     std::nullopt,
     std::nullopt,
     {"\"_tileHeight\" holds 1e+300"}},
    {"a value that is neither number nor text is left out",
     R"({"_jellyModeEnabled": true, "_claimThreshold": 12})",
     "_jellyModeEnabled",
     std::nullopt,
     std::nullopt,
     std::nullopt,
     {"@: \"_jellyModeEnabled\" holds a true/false value (true)"}},
    {"a key given twice: the last one counts",
     R"({"_claimThreshold": 12, "_claimThreshold": 14})",
     "_claimThreshold",
     std::nullopt,
     14,
     14.0f,
     {"@: \"_claimThreshold\" is given more than once", "holds 14, not a text"}},
    {"a number beyond a double",
     R"({"_claimThreshold": 12, "_tileHeight": 7E463})",
     "_claimThreshold",
     std::nullopt,
     std::nullopt,
     std::nullopt,
     {"@: not usable JSON", "7E463", "default values"}},
    {"nesting past the limit, inside a member",
     "{\"_claimThreshold\": 12,\n \"deep\": " + std::string(20'000, '[') +
         std::string(20'000, ']') + "}",
     "_claimThreshold",
     std::nullopt,
     std::nullopt,
     std::nullopt,
     {"@:2:73: nested deeper than 64", "default values"}},
    {"a long value is quoted in part",
     "{\"_claimThreshold\": \"" + std::string(10'000, '9') + "\"}",
     "_claimThreshold",
     std::string(10'000, '9'),
     std::nullopt,
     std::nullopt,
     {"\"999999999", "..., not an integer"}},
    {"a key the file lacks",
     R"({"_comboThreshold": 3})",
     "_claimThreshold",
     std::nullopt,
     std::nullopt,
     std::nullopt,
     {}},
    {"no file", std::nullopt, "_claimThreshold", std::nullopt, std::nullopt, std::nullopt, {}},
    {"not JSON: the place of the fault, and no value from before it",
     "{\n  \"_claimThreshold\": 12,\n  \"_comboThreshold\": }\n",
     "_claimThreshold",
     std::nullopt,
     std::nullopt,
     std::nullopt,
     {"@:3:22: not valid JSON", "default values"}},
    {"a file cut short is faulted at its end",
     R"({"_claimThreshold": 12)",
     "_claimThreshold",
     std::nullopt,
     std::nullopt,
     std::nullopt,
     {"@:1:23: not valid JSON"}},
    {"an empty file",
     "",
     "_claimThreshold",
     std::nullopt,
     std::nullopt,
     std::nullopt,
     {"@:1:1: not valid JSON"}},
    {"a top-level array",
     "\n  [{\"_claimThreshold\": 12}]",
     "_claimThreshold",
     std::nullopt,
     std::nullopt,
     std::nullopt,
     {"@:2:3: holds an array, not an object", "default values"}},
    {"a top-level text",
     R"("_claimThreshold")",
     "_claimThreshold",
     std::nullopt,
     std::nullopt,
     std::nullopt,
     {"@:1:1: holds a text, not an object"}},
};

// Takes the piece by value because it is edited in place. The first "@" alone is replaced, and a
// piece without one comes back unchanged, so "@:1:1: not valid JSON" becomes the path followed by
// ":1:1: not valid JSON".
std::string WithPath(std::string piece, const std::filesystem::path& path) {
    const size_t at = piece.find('@');
    return at == std::string::npos ? piece : piece.replace(at, 1, path.string());
}

TEST(FileRemoteConfig, ReadsEachKindOfValueAndReportsWhatItCannotUse) {
    for (const auto& c : kFileCases) {
        SCOPED_TRACE(c.why);
        // A new folder for each case, so a file written for an earlier one cannot turn up in the
        // case that expects none.
        TempFolder folder;
        const auto path = folder / "remote-config.json";
        if (c.contents) WriteBytes(path, *c.contents);
        std::ostringstream diagnostics;
        FileRemoteConfig source(path, diagnostics);
        std::string firstAsk;
        // The second round must give the same values and leave the report as the first round left
        // it.
        for (int ask = 0; ask < 2; ++ask) {
            // The order of the getters shapes the report. A text is refused by both GetInt and
            // GetFloat, yet its case allows a single line, so the first refusal is the one worded:
            // "not an integer".
            EXPECT_EQ(source.GetInt(c.key), c.integer);
            EXPECT_EQ(source.GetFloat(c.key), c.real);
            EXPECT_EQ(source.GetString(c.key), c.text);
            if (ask == 0) firstAsk = diagnostics.str();
        }
        const std::string reported = diagnostics.str();
        EXPECT_EQ(reported, firstAsk) << "asking again reports nothing new";
        const auto lines = Lines(reported);
        // Several pieces may sit in one line, so fewer lines than pieces is fine, but more would
        // mean a message the case does not expect. The next check is needed as well, since no
        // lines at all would pass this one.
        ASSERT_LE(lines.size(), c.reported.size()) << reported;
        EXPECT_EQ(lines.empty(), c.reported.empty()) << reported;
        // Keeps a 10,000-character value from being copied whole into the report.
        for (const auto& line : lines) EXPECT_LT(line.size(), 400u) << "a bounded line";
        for (const auto& piece : c.reported) {
            EXPECT_NE(reported.find(WithPath(piece, path)), std::string::npos)
                << "missing: " << WithPath(piece, path) << "\nin: " << reported;
        }
    }
}

TEST(FileRemoteConfig, DefaultPathFollowsXdgConfigHomeThenHome) {
    TempFolder folder;
    // Named strings, because the table and the environment below hold bare pointers into them.
    // Neither folder is created, as the path is computed without needing to exist.
    const std::string home = (folder / "home").string();
    const std::string xdg = (folder / "xdg").string();
    const auto underHome = folder / "home" / ".config" / "hivestack" / "remote-config.json";
    struct PathCase {
        const char* why;
        const char* xdgConfigHome;
        std::filesystem::path expected;
    };
    // A null pointer stands for an unset variable, apart from the empty string, which is set but
    // must fall back to HOME in the same way.
    const PathCase cases[] = {
        {"XDG_CONFIG_HOME", xdg.c_str(), folder / "xdg" / "hivestack" / "remote-config.json"},
        {"a relative XDG_CONFIG_HOME does not count", "relative/config", underHome},
        {"an empty XDG_CONFIG_HOME does not count", "", underHome},
        {"unset", nullptr, underHome},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // HOME is set in every case, the first included, so that one also shows XDG_CONFIG_HOME
        // taking precedence.
        const ScopedEnvironment environment{{"XDG_CONFIG_HOME", c.xdgConfigHome},
                                            {"HOME", home.c_str()}};
        EXPECT_EQ(FileRemoteConfig::DefaultPath(), c.expected);
    }
}

// Something is there but cannot be read as a file, which must be reported, unlike a missing file,
// which is passed over in silence.
TEST(FileRemoteConfig, AFolderInPlaceOfTheFileIsReportedAsUnreadable) {
    TempFolder folder;
    std::filesystem::create_directory(folder / "remote-config.json");
    std::ostringstream diagnostics;
    FileRemoteConfig source(folder / "remote-config.json", diagnostics);
    // Asked before the diagnostics are checked, so the test holds whether the source reads its
    // file when built or at the first question.
    EXPECT_EQ(source.GetString("master_key"), std::nullopt);
    EXPECT_NE(diagnostics.str().find("cannot be read"), std::string::npos) << diagnostics.str();
}

}  // namespace
}  // namespace engine
