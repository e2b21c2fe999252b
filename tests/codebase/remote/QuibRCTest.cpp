/*
 * Tests how remotely settable fields are discovered on an object and changed through a shared
 * event. Find walks the object's class and then its bases, raising OnFieldFound for each field it
 * reports, and a handler may assign a new value on the spot. The three panel classes form an
 * inheritance chain that mixes private, class-wide and per-object fields.
 */
#include "codebase/remote/QuibRC.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace codebase;

namespace {

class Panel : public RemoteOwner {
public:
    REMOTE(int, _shown, 1);
    REMOTE(int, _own, 2, FieldAccess::Private);
    REMOTE_STATIC(float, _panelWide, 3.0f);
    REMOTE(std::string, _title, "panel");
};

class WinPanel : public Panel {
public:
    REMOTE(int, _levelEndPrize, 10);
    REMOTE_STATIC(float, _winWide, 1.0f);
    REMOTE(std::string, _caption, "won");
};

class BossWinPanel : public WinPanel {
public:
    REMOTE(int, _bossPrize, 200);
};

// The names OnFieldFound reports for `obj`, in order; checks that it reports `obj` itself.
std::vector<std::string> FoundNames(RemoteOwner& obj) {
    std::vector<std::string> names;
    auto handler = QuibRC::OnFieldFound.Add([&](RemoteAttribute& field, RemoteOwner& processed) {
        EXPECT_EQ(&processed, &obj);
        names.push_back(field.Name());
    });
    QuibRC::Find(obj);
    // The event outlives this call while the handler refers to the local names, so it must be
    // removed before returning.
    QuibRC::OnFieldFound.Remove(handler);
    return names;
}

TEST(QuibRCTest, VisitsOwnFieldsInDeclarationOrderThenInheritedInstanceFields) {
    Panel panel;
    WinPanel win;
    BossWinPanel boss;
    struct Case {
        const char* why;
        RemoteOwner& obj;
        std::vector<std::string> expected;
    };
    // For boss the walk starts at _bossPrize, goes on to WinPanel without _winWide, and ends at
    // Panel without _own and _panelWide.
    const Case cases[] = {
        {"own class: instance, private and class-wide fields as declared",
         panel,
         {"_shown", "_own", "_panelWide", "_title"}},
        {"a subclass: no private or class-wide field of its base",
         win,
         {"_levelEndPrize", "_winWide", "_caption", "_shown", "_title"}},
        {"inherited fields nearest base first",
         boss,
         {"_bossPrize", "_levelEndPrize", "_caption", "_shown", "_title"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(FoundNames(c.obj), c.expected);
    }
}

TEST(QuibRCTest, AClassWideFieldSetThroughOneObjectIsSeenThroughEveryOther) {
    WinPanel first, second;
    auto handler = QuibRC::OnFieldFound.Add([](RemoteAttribute& field, RemoteOwner&) {
        if (field.Name() == "_winWide") field.Assign(2.5f);
        // The assigned value must have the field's own type, hence the explicit std::string.
        if (field.Name() == "_caption") field.Assign(std::string("claimed"));
    });
    QuibRC::Find(first);
    QuibRC::OnFieldFound.Remove(handler);

    EXPECT_EQ(WinPanel::_winWide.Get(), 2.5f);
    EXPECT_EQ(second._caption.Get(), "won") << "instance fields stay per object";
    EXPECT_EQ(first._caption.Get(), "claimed");
    // A float is not converted for an int field; the assignment throws.
    EXPECT_THROW(first._levelEndPrize.Assign(1.5f), engine::ProgrammingError);
    // The class-wide value outlives this test, so it is put back for whatever runs next in the
    // process.
    WinPanel::_winWide = 1.0f;
}

}  // namespace
