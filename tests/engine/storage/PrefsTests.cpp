// The promises every store keeps. The file-backed store must keep them across a restart too, and
// so must one that fell back to memory within its session.
#include <gtest/gtest.h>

#include <climits>
#include <optional>

#include "engine/core/Error.h"
#include "engine/storage/ItemPrefs.h"
#include "engine/storage/ItemStoreSupport.h"
#include "engine/storage/MemoryPrefs.h"
#include "engine/storage/SqlitePrefs.h"
#include "engine/storage/StorageTestSupport.h"

namespace engine {
namespace {

// One way of making a store, used as the parameter of the whole suite: every contract test runs
// once for each entry of the table below.
struct StoreKind {
    const char* name;
    // Called again for a restart when there is a file, so a second call with the same folder must
    // find what the first store wrote.
    std::function<std::unique_ptr<Prefs>(const test::TempFolder&, std::ostream&)> open;
    bool hasFile;  // restarting reopens the file; otherwise the same store is checked again
};

const StoreKind storeKinds[] = {
    {"Memory",
     [](const test::TempFolder&, std::ostream&) { return std::make_unique<MemoryPrefs>(); }, false},
    {"SqliteFile",
     [](const test::TempFolder& folder, std::ostream& diagnostics) {
         return std::make_unique<SqlitePrefs>(folder / "prefs.sqlite3", diagnostics);
     },
     true},
    {"SqliteWithoutUsableFolder",
     [](const test::TempFolder& folder, std::ostream& diagnostics) {
         // The path leads through an ordinary file, so no folder can be made there and the store
         // has to fall back to memory. Its values end with the store, which is why hasFile is
         // false although a path is given.
         test::WriteBytes(folder / "a-file", "not a folder");
         return std::make_unique<SqlitePrefs>(folder / "a-file" / "prefs.sqlite3", diagnostics);
     },
     false},
    {"Items",  // the browser's localStorage
     [](const test::TempFolder& folder, std::ostream& diagnostics) {
         return std::make_unique<ItemPrefs>(std::make_unique<test::FolderItems>(folder.Path()),
                                            diagnostics);
     },
     true},
};

// GoogleTest finds this by its name and argument type and uses it in messages; without it a
// parameter would be printed as raw bytes.
void PrintTo(const StoreKind& kind, std::ostream* out) {
    *out << kind.name;
}

// Opens the store kind under test in a fresh folder and lets a test check its expectations twice,
// before and after a restart.
class PrefsContract : public testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override { _prefs = GetParam().open(_folder, _diagnostics); }
    void TearDown() override {
        // Kinds without a file are left out because the one that fell back to memory has a reason
        // to report something.
        if (GetParam().hasFile) {
            EXPECT_EQ(_diagnostics.str(), "") << "a healthy file says nothing";
        }
    }

    Prefs& prefs() { return *_prefs; }

    // Runs `check` on the store, then on the store a new run of the game would open.
    void ExpectNowAndAfterRestart(const std::function<void(const Prefs&)>& check) {
        {
            SCOPED_TRACE("in this run");
            check(*_prefs);
        }
        if (GetParam().hasFile) {
            // The old store must be closed before the new one opens the file. Assigning alone
            // would open the second store first and destroy the first one afterwards.
            _prefs.reset();
            _prefs = GetParam().open(_folder, _diagnostics);
        }
        SCOPED_TRACE("after a restart");
        check(*_prefs);
    }

    // Members are destroyed in reverse order, so the store goes first, while the folder and the
    // stream it was given still exist.
    test::TempFolder _folder;
    std::ostringstream _diagnostics;
    std::unique_ptr<Prefs> _prefs;
};

// What a key reads as: an int, a text, or nothing (the default comes back).
void ExpectHolds(const Prefs& prefs, const std::string& key, std::optional<int> asInt,
                 std::optional<std::string> asText) {
    // This asks whether either optional holds something, not what it holds: a stored 0 or an empty
    // text counts as present.
    EXPECT_EQ(prefs.HasKey(key), asInt || asText);
    // Two different defaults, because one could match a stored number by chance: a stored -7 would
    // pass the first line even when nothing was expected, but not the second.
    EXPECT_EQ(prefs.GetInt(key, -7), asInt.value_or(-7));
    EXPECT_EQ(prefs.GetInt(key, 9), asInt.value_or(9));
    EXPECT_EQ(prefs.GetString(key, "<default>"), asText.value_or("<default>"));
}

TEST_P(PrefsContract, AKeyHoldsOneKindAtATime) {
    struct KindCase {
        const char* why;
        std::function<void(Prefs&)> writes;
        std::optional<int> asInt;
        std::optional<std::string> asText;
    };
    // The last two columns are what the key reads as an int and as a text; {} means that reading
    // it that way gives the caller's default. At most one of them is filled, since a write of one
    // kind replaces the other.
    const KindCase cases[] = {
        {"never written", [](Prefs&) {}, {}, {}},
        {"an int", [](Prefs& p) { p.SetInt("k", 42); }, 42, {}},
        {"a text of digits is no int", [](Prefs& p) { p.SetString("k", "42"); }, {}, "42"},
        {"a text replaces an int",
         [](Prefs& p) {
             p.SetInt("k", 5);
             p.SetString("k", "five");
         },
         {},
         "five"},
        {"an int replaces a text",
         [](Prefs& p) {
             p.SetString("k", "five");
             p.SetInt("k", 5);
         },
         5,
         {}},
        {"zero is stored, not missing", [](Prefs& p) { p.SetInt("k", 0); }, 0, {}},
        {"an empty text is stored, not missing", [](Prefs& p) { p.SetString("k", ""); }, {}, ""},
        {"deleted",
         [](Prefs& p) {
             p.SetInt("k", 1);
             p.DeleteKey("k");
         },
         {},
         {}},
        {"written again after DeleteAll",
         [](Prefs& p) {
             p.SetInt("k", 1);
             p.DeleteAll();
             p.SetString("k", "back");
         },
         {},
         "back"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // All cases share one store and the key "k", so whatever the previous case left has to go
        // first.
        prefs().DeleteAll();
        c.writes(prefs());
        ExpectNowAndAfterRestart([&](const Prefs& p) { ExpectHolds(p, "k", c.asInt, c.asText); });
    }
}

TEST_P(PrefsContract, DeleteKeyTakesOneKeyAndDeleteAllTakesEvery) {
    prefs().SetInt("coins", 120);
    prefs().SetString("save", "board");
    prefs().SetInt("level", 7);
    prefs().DeleteKey("save");
    // Deleting a key that was never there must be harmless and leave the others alone.
    prefs().DeleteKey("never-written");
    ExpectNowAndAfterRestart([](const Prefs& p) {
        ExpectHolds(p, "coins", 120, {});
        ExpectHolds(p, "save", {}, {});
        ExpectHolds(p, "level", 7, {});
    });
    // For a store with a file, prefs() is by now the reopened one, so this deletes values that
    // were loaded and not written in this session.
    prefs().DeleteAll();
    ExpectNowAndAfterRestart([](const Prefs& p) {
        ExpectHolds(p, "coins", {}, {});
        ExpectHolds(p, "level", {}, {});
    });
}

TEST_P(PrefsContract, KeysAndTextsAreKeptVerbatim) {
    // Each text serves as key and as value. The quotes and SQL fragments would break or change a
    // statement pasted together from strings, and the placeholder look-alikes must stay plain
    // text. The empty text, the embedded NUL, the invalid UTF-8 and the 100000 characters test
    // limits of length and encoding.
    const std::string texts[] = {
        "plain",
        "it's",
        "\"double\" and `back` quotes",
        "'); DROP TABLE prefs; --",
        "x' OR '1'='1",
        "?1 ?2 :key @key $key",
        "",
        std::string("nul\0inside", 10),
        "tab\tnew\nline",
        "h\xc3\xa9xagone \xf0\x9f\x90\x9d",
        "\xff\xfe not UTF-8",
        std::string(100000, 'x'),
    };
    for (const auto& text : texts) prefs().SetString(text, text);
    prefs().SetInt("min", INT_MIN);
    prefs().SetInt("max", INT_MAX);
    ExpectNowAndAfterRestart([&](const Prefs& p) {
        for (const auto& text : texts) EXPECT_EQ(p.GetString(text, "<missing>"), text);
        EXPECT_EQ(p.GetInt("min"), INT_MIN);
        EXPECT_EQ(p.GetInt("max"), INT_MAX);
        // The key stored above is ten characters long with a NUL after "nul". A store that treated
        // keys as C strings would have filed it under "nul".
        EXPECT_FALSE(p.HasKey("nul")) << "a key is not cut at a NUL";
    });
}

TEST_P(PrefsContract, ABatchLandsWholeAndReadsInsideSeeItsWrites) {
    prefs().SetInt("moves", 3);
    prefs().Batch([](Prefs& p) {
        p.SetString("save", "board-2");
        EXPECT_EQ(p.GetString("save"), "board-2");
        // Reads the 3 written before the batch and stores 4, so values from outside must be
        // visible inside as well as the batch's own.
        p.SetInt("moves", p.GetInt("moves") + 1);
    });
    ExpectNowAndAfterRestart([](const Prefs& p) {
        ExpectHolds(p, "save", {}, "board-2");
        ExpectHolds(p, "moves", 4, {});
    });
}

TEST_P(PrefsContract, ABatchThatThrowsLeavesNothing) {
    prefs().SetString("save", "board-1");
    prefs().SetInt("moves", 3);
    prefs().SetInt("coins", 100);
    const auto throwingBatch = [&] {
        prefs().Batch([](Prefs& p) {
            p.SetString("save", "board-2");
            p.SetInt("moves", 4);
            p.DeleteKey("coins");
            p.SetInt("new", 1);
            // Makes the undo harder: the values from before the batch must come back although they
            // were first changed or deleted one by one and then wiped together.
            p.DeleteAll();
            throw InputError("the board could not be encoded");
        });
    };
    // The caller's own exception has to come out of Batch; the undo must not swallow it.
    EXPECT_THROW(throwingBatch(), InputError);
    prefs().SetInt("after", 1);  // lands on its own, not in what is left of the batch
    ExpectNowAndAfterRestart([](const Prefs& p) {
        ExpectHolds(p, "save", {}, "board-1");
        ExpectHolds(p, "moves", 3, {});
        ExpectHolds(p, "coins", 100, {});
        ExpectHolds(p, "new", {}, {});
        ExpectHolds(p, "after", 1, {});
    });
}

TEST_P(PrefsContract, ABatchInsideABatchIsUndoneAloneAndLandsWithTheOuter) {
    prefs().Batch([](Prefs& p) {
        p.SetInt("a", 1);
        // An inner batch that returns normally becomes part of the outer one.
        p.Batch([](Prefs& inner) { inner.SetInt("kept", 2); });
        // The exception is caught within the outer batch, which therefore goes on. Only the inner
        // writes are undone: "a" returns from 9 to the 1 that the outer batch gave it, and not to
        // being absent.
        try {
            p.Batch([](Prefs& inner) {
                inner.SetInt("a", 9);
                inner.SetInt("undone", 3);
                throw InputError("inner");
            });
        } catch (const InputError&) {
        }
        p.SetInt("c", 4);
    });
    const auto outerThrows = [&] {
        prefs().Batch([](Prefs& p) {
            // This inner batch succeeds, yet its value must vanish when the outer one throws:
            // nothing is final until the outermost batch ends.
            p.Batch([](Prefs& inner) { inner.SetInt("lost-with-outer", 5); });
            throw InputError("outer");
        });
    };
    EXPECT_THROW(outerThrows(), InputError);
    ExpectNowAndAfterRestart([](const Prefs& p) {
        ExpectHolds(p, "a", 1, {});
        ExpectHolds(p, "kept", 2, {});
        ExpectHolds(p, "undone", {}, {});
        ExpectHolds(p, "c", 4, {});
        ExpectHolds(p, "lost-with-outer", {}, {});
    });
}

// The kind's name becomes the end of each test's name, so names in the table must be unique and
// made of letters, digits or underscores, as GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(EveryStore, PrefsContract, testing::ValuesIn(storeKinds),
                         [](const testing::TestParamInfo<StoreKind>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace engine
