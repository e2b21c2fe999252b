/*
 * Checks how Dependency fields get their values when a service is installed. The fixture builds a
 * container, lets the test register services, adds a Consumer last and runs InitAll, which
 * installs the Consumer and fills its fields from the locator. An entry must match a field by its
 * exact key and by its kind, plain or scene object; a failed match leaves the field empty without
 * an error. A repeated install and the order of filling against remote values are covered too.
 */
#include "codebase/container/Dependency.h"

#include <gtest/gtest.h>

#include <functional>

#include "codebase/container/Container.h"
#include "codebase/remote/QuibRC.h"
#include "support/EngineFixture.h"

using namespace codebase;

namespace {

class Inventory : public BaseService {};
class PlayerInventory : public Inventory {};
class Grid : public BaseMonoService {};
class Plain : public BaseService {};

class Consumer : public BaseMonoService {
public:
    Dependency<Inventory> inventory{this};
    Dependency<PlayerInventory> playerInventory{this};
    Dependency<Grid> grid{this};
    // Gives the Consumer a remote field, so that OnFieldFound is raised for it and the order test
    // has something to observe.
    REMOTE(int, _threshold, 10);
};

class TestContainer : public Container {};

class DependencyTest : public testing_support::EngineFixture {
protected:
    // A new container whose object carries a Consumer; `registerServices` runs before the
    // Consumer is registered and everything is installed.
    Consumer* Install(const std::function<void(TestContainer&)>& registerServices) {
        engine::GameObject* root = scene().Create("Container");
        auto* container = root->AddComponent<TestContainer>();
        container->Install();
        registerServices(*container);
        Consumer* consumer = root->AddComponent<Consumer>();
        // Finds the Consumer on the container's own object, so one left in the scene by an earlier
        // round is not picked up.
        container->RegisterMono<Consumer>();
        container->GetServiceLocator()->InitAll(*container);
        return consumer;
    }
};

TEST_F(DependencyTest, AFieldIsFilledOnlyByAnEntryUnderExactlyItsDeclaredType) {
    struct Case {
        const char* why;
        std::function<void(TestContainer&)> registerServices;
        bool inventory, playerInventory;
    };
    // RegisterAs puts one object under two keys, its own class and the given base, so both fields
    // receive the same pointer. Register<Inventory> with a PlayerInventory inside uses the key
    // Inventory alone, and the object's real class does not help the other field.
    const Case cases[] = {
        {"nothing registered", [](TestContainer&) {}, false, false},
        {"under its class only: the base-typed field stays empty",
         [](TestContainer& c) { c.Register<PlayerInventory>(); }, false, true},
        {"under its class and the base",
         [](TestContainer& c) { c.RegisterAs<PlayerInventory>(typeid(Inventory)); }, true, true},
        {"a subclass object under the base only",
         [](TestContainer& c) { c.Register<Inventory>(std::make_unique<PlayerInventory>()); }, true,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Consumer* consumer = Install(c.registerServices);
        EXPECT_EQ(bool(consumer->inventory), c.inventory);
        EXPECT_EQ(bool(consumer->playerInventory), c.playerInventory);
        if (c.inventory && c.playerInventory) {
            EXPECT_EQ(consumer->inventory.Get(), consumer->playerInventory.Get());
        }
    }
}

TEST_F(DependencyTest, AnEntryOfTheOtherKindUnderTheDeclaredTypeLeavesTheFieldEmpty) {
    Consumer* consumer = Install([](TestContainer& c) { c.RegisterAs<Plain>(typeid(Grid)); });
    EXPECT_FALSE(consumer->grid) << "a plain service under a scene-object type is not taken";
}

TEST_F(DependencyTest, EveryInstallOverwritesTheFields) {
    Consumer* consumer = Install(
        [&](TestContainer& c) { c.Register<Grid>(scene().Create("grid")->AddComponent<Grid>()); });
    ASSERT_TRUE(consumer->grid);

    auto* other = scene().Create("Other")->AddComponent<TestContainer>();
    other->Install();
    // The other locator has no Grid, so the earlier pointer must be cleared and not kept.
    consumer->Install(*other);
    EXPECT_FALSE(consumer->grid);
    EXPECT_EQ(consumer->Locator(), other->GetServiceLocator());
}

TEST_F(DependencyTest, FieldsAreFilledBeforeRemoteValuesAreApplied) {
    bool gridSeenByRemote = false;
    auto handler = QuibRC::OnFieldFound.Add([&](RemoteAttribute&, RemoteOwner& obj) {
        // The flag stays false if the event comes before the fields are filled, or does not come
        // for a Consumer at all.
        if (auto* consumer = dynamic_cast<Consumer*>(&obj)) gridSeenByRemote = bool(consumer->grid);
    });
    Install(
        [&](TestContainer& c) { c.Register<Grid>(scene().Create("grid")->AddComponent<Grid>()); });
    QuibRC::OnFieldFound.Remove(handler);
    EXPECT_TRUE(gridSeenByRemote);
}

}  // namespace
