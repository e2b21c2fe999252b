/*
 * Checks which handlers an event calls and in what order: double subscriptions, removal and adding
 * from inside a running raise, nested raises, and owners that die before or during one. Handlers
 * append to a log vector, so an expectation compares the whole call sequence and not just which
 * handlers ran. Listener holds a Lifetime that ends with it, and one test also passes that
 * Lifetime to Add to tie a lambda to the same owner.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

struct Listener {
    Listener(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
    std::vector<std::string>* log;
    std::string name;
    Lifetime life;
    const Lifetime& Life() const { return life; }
    void OnValue(int v) { log->push_back(name + std::to_string(v)); }
};

TEST(EventTest, RunsInSubscriptionOrderAndADoubleSubscriptionRunsTwice) {
    std::vector<std::string> log;
    Listener a{&log, "a"}, b{&log, "b"};
    Event<int> event;
    event.Add(&a, &Listener::OnValue);
    event.Add(&b, &Listener::OnValue);
    event.Add(&a, &Listener::OnValue);
    event.Raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "a1"}));

    log.clear();
    event.Remove(&a, &Listener::OnValue);  // one entry: the most recent
    event.Raise(2);
    // The order shows which entry went: had the older one been removed, the list would be b, a and
    // the log b2, a2.
    EXPECT_EQ(log, (std::vector<std::string>{"a2", "b2"}));
    event.Remove(&a, &Listener::OnValue);
    event.Remove(&a, &Listener::OnValue);  // nothing left to remove: ignored
    log.clear();
    event.Raise(3);
    EXPECT_EQ(log, std::vector<std::string>{"b3"});
}

TEST(EventTest, TheHandlerListIsFixedWhenARaiseStarts) {
    std::vector<std::string> log;
    Event<> event;
    // Captured by reference and filled in below, before the raise, so the first handler sees the
    // real id when it runs.
    HandlerId second = 0;
    event.Add([&] {
        log.push_back("first");
        event.Remove(second);                          // removed, but this raise still runs it
        event.Add([&] { log.push_back("added"); });    // runs from the next raise on
    });
    second = event.Add([&] { log.push_back("second"); });
    event.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    log.clear();
    // The first handler runs again here: its Remove names an id that is already gone, and its
    // second "added" entry has to wait for a later raise.
    event.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "added"}));
}

TEST(EventTest, NestedRaisesWalkTheirOwnLists) {
    std::vector<std::string> log;
    Event<int> event;
    event.Add([&](int depth) {
        log.push_back("h" + std::to_string(depth));
        // The depth check ends the recursion. The inner raise runs its whole list, h1 and g1,
        // before the outer one goes on to g0.
        if (depth == 0) event.Raise(1);
    });
    event.Add([&](int depth) { log.push_back("g" + std::to_string(depth)); });
    event.Raise(0);
    EXPECT_EQ(log, (std::vector<std::string>{"h0", "h1", "g1", "g0"}));
}

TEST(EventTest, AHandlerWhoseOwnerIsGoneIsNeverCalledAndIsDropped) {
    std::vector<std::string> log;
    Event<int> event;
    auto doomed = std::make_unique<Listener>(&log, "doomed");
    Listener kept{&log, "kept"};
    event.Add(doomed.get(), &Listener::OnValue);
    event.Add(doomed->life, [&](int) { log.push_back("lambda of doomed"); });
    event.Add(&kept, &Listener::OnValue);
    doomed.reset();
    event.Raise(7);
    EXPECT_EQ(log, std::vector<std::string>{"kept7"});
    // Both entries that belonged to doomed are gone from the list, not merely skipped.
    EXPECT_EQ(event.Count(), 1u);
}

TEST(EventTest, AnOwnerDestroyedDuringARaiseIsNotCalledLaterInIt) {
    std::vector<std::string> log;
    Event<int> event;
    auto later = std::make_unique<Listener>(&log, "later");
    // Subscribed first, so it runs first and destroys the owner of the next entry. Unlike Remove,
    // which lets the raise under way finish its list, an owner's death counts at once.
    event.Add([&](int) { later.reset(); });
    event.Add(later.get(), &Listener::OnValue);
    event.Raise(1);
    EXPECT_TRUE(log.empty());
}

}  // namespace
