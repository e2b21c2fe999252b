// The preferences kept as items (the browser's localStorage): what the items look like, a batch
// cut short between its steps, and items or stores that are not what they should be. The
// promises every store keeps are checked in PrefsTests.cpp.
#include <gtest/gtest.h>

#include "engine/storage/ItemPrefs.h"
#include "engine/storage/ItemStoreSupport.h"

namespace engine {
namespace {

// The folder plays the part of the browser's storage. Each Open() puts a new store and a new
// ItemPrefs over the same items, so a second call acts as a reloaded page, while the reports of
// all of them gather in one stream.
class ItemPrefsTest : public testing::Test {
protected:
    // The prefs a page opening now would see, over the folder's items.
    std::unique_ptr<ItemPrefs> Open(std::function<void(test::FolderItems&)> adjust = {}) {
        auto store = std::make_unique<test::FolderItems>(_folder.Path());
        // The store is adjusted before ItemPrefs receives it, so a refusal or a write limit
        // already holds while the constructor reads the items.
        if (adjust) adjust(*store);
        return std::make_unique<ItemPrefs>(std::move(store), _diagnostics);
    }
    std::map<std::string, std::string> Items() const {
        // Goes through a store of its own, so it shows what was really stored and not what an open
        // ItemPrefs remembers.
        return test::FolderItems(_folder.Path()).All();
    }

    test::TempFolder _folder;
    std::ostringstream _diagnostics;
};

TEST_F(ItemPrefsTest, EachPreferenceIsOneReadableItemUnderItsKey) {
    auto prefs = Open();
    prefs->SetInt("coins", 120);
    prefs->SetString("save", "{\"cells\": [1, 2]}");
    // The length is given because the text contains a NUL, which would end a plain literal after
    // four characters. The percent sign, the line feed, the NUL and the byte 0xFF come out as %25,
    // %0A, %00 and %FF; in the text above, quotes, braces and spaces stay readable.
    prefs->SetString("odd", std::string("a%b\n\0\xff", 6));
    EXPECT_EQ(Items(),
              (std::map<std::string, std::string>{{"hivestack:coins", "i:120"},
                                                  {"hivestack:odd", "s:a%25b%0A%00%FF"},
                                                  {"hivestack:save", "s:{\"cells\": [1, 2]}"}}));
    prefs->DeleteKey("coins");
    EXPECT_FALSE(Items().contains("hivestack:coins"));
}

// The page closed after the journal was written and before every value reached its own item.
TEST_F(ItemPrefsTest, ABatchCutShortLandsWholeAtTheNextOpen) {
    {
        auto prefs = Open();
        prefs->SetString("save", "old board");
        prefs->SetInt("moves", 3);
    }
    {
        // The journal and one item are written, then the store refuses.
        auto prefs = Open([](test::FolderItems& store) { store.acceptedWrites = 2; });
        // Landing this batch takes at least three writes, the journal and two items, and the store
        // accepts two.
        prefs->Batch([](Prefs& p) {
            p.SetString("save", "new board");
            p.SetInt("moves", 4);
        });
        EXPECT_EQ(prefs->GetString("save"), "new board") << "the session goes on from memory";
        EXPECT_EQ(prefs->GetInt("moves"), 4);
        EXPECT_NE(_diagnostics.str().find("refused a write"), std::string::npos);
        EXPECT_TRUE(Items().contains(ItemPrefs::JournalItem));
        // Either item may have been the one written, so the check follows what it finds: with the
        // new board stored, moves must not be 4 yet; with the old board stored, moves must not be
        // 3 any more.
        EXPECT_NE(Items()["hivestack:moves"],
                  Items()["hivestack:save"] == "s:new board" ? "i:4" : "i:3")
            << "one of the two items is behind: the journal is what keeps them together";
    }
    // This store has no write limit, so the journal left behind can be carried out in full: both
    // values must be the new ones, whichever item was behind.
    auto reopened = Open();
    EXPECT_EQ(reopened->GetString("save"), "new board");
    EXPECT_EQ(reopened->GetInt("moves"), 4);
    EXPECT_EQ(Items().count(ItemPrefs::JournalItem), 0u) << "the journal is finished and removed";
    EXPECT_EQ(Items()["hivestack:moves"], "i:4");
}

TEST_F(ItemPrefsTest, ItemsThatDoNotReadAreReportedAndLeftAlone) {
    struct BadCase {
        const char* why;
        std::map<std::string, std::string> items;
        const char* reported;
    };
    // The first row lacks the "i:" or "s:" that tells the kind. In the last row "i:5" is well
    // formed but "board" is not, and coins must still be missing afterwards: a journal is taken
    // whole or not at all.
    const BadCase cases[] = {
        {"a value of no kind", {{"hivestack:coins", "12"}}, "\"hivestack:coins\" holds \"12\""},
        {"an int that is no number", {{"hivestack:coins", "i:12x"}}, "no stored value"},
        {"a broken escape", {{"hivestack:save", "s:50%"}}, "no stored value"},
        {"a journal that is not JSON",
         {{"hivestack~batch", "{\"save\": "}},
         "the unfinished batch in \"hivestack~batch\" does not read"},
        {"a journal with a value of no kind",
         {{"hivestack~batch", "{\"save\": \"board\", \"coins\": \"i:5\"}"}},
         "does not read"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.why);
        test::TempFolder folder;
        test::FolderItems store(folder.Path());
        // A good item beside the bad one, to show that one unreadable value does not cost the
        // others.
        store.Put("hivestack:level", "i:7");
        for (const auto& [name, text] : c.items) store.Put(name, text);
        std::ostringstream diagnostics;
        ItemPrefs prefs(std::make_unique<test::FolderItems>(folder.Path()), diagnostics);
        // Checked before any value is asked for, so the reading and reporting must happen in the
        // constructor.
        EXPECT_NE(diagnostics.str().find(c.reported), std::string::npos) << diagnostics.str();
        EXPECT_EQ(prefs.GetInt("level"), 7) << "the good values are read";
        EXPECT_FALSE(prefs.HasKey("coins"));
        EXPECT_FALSE(prefs.HasKey("save"));
        auto after = test::FolderItems(folder.Path()).All();
        for (const auto& [name, text] : c.items) {
            // A journal is the exception to being left alone; its removal is checked after the
            // loop.
            if (name == ItemPrefs::JournalItem) continue;
            EXPECT_EQ(after[name], text) << "left as it is";
        }
        EXPECT_FALSE(after.contains(ItemPrefs::JournalItem)) << "a journal that cannot land goes";
    }
}

TEST_F(ItemPrefsTest, AStoreThatCannotBeUsedKeepsTheSessionInMemoryAndSaysSoOnce) {
    // The temporary prefs are gone at the end of this statement, so 50 is in the folder before the
    // crippled store opens on it.
    Open()->SetInt("coins", 50);
    auto prefs = Open([](test::FolderItems& store) {
        store.readable = false;
        store.acceptedWrites = 0;
    });
    prefs->SetInt("coins", 60);
    prefs->SetString("save", "board");
    EXPECT_EQ(prefs->GetInt("coins"), 60);
    EXPECT_EQ(prefs->GetString("save"), "board");
    const std::string said = _diagnostics.str();
    EXPECT_NE(said.find("cannot be read"), std::string::npos) << said;
    // Looks for a second "prefs:" starting just past the first. The failed read and the two
    // refused writes together may produce a single report.
    EXPECT_EQ(said.find("prefs:", said.find("prefs:") + 1), std::string::npos) << "once: " << said;
    EXPECT_EQ(Items()["hivestack:coins"], "i:50") << "what was stored is not touched";
}

}  // namespace
}  // namespace engine
