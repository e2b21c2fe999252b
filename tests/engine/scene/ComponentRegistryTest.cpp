#include "engine/scene/ComponentRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

struct Member {
    char name;
    size_t slot = 0;
};

std::string Names(ComponentRegistry<Member>& registry) {
    std::string names;
    for (const Member* m : registry.All()) names += m->name;
    return names;
}

// Removals leave holes that a walk closes; the order of creation holds through joins and
// leaves in any order, and a member's slot follows it when the holes close before it.
TEST(ComponentRegistryTest, KeepsCreationOrderThroughJoinsAndLeaves) {
    Member a{'a'}, b{'b'}, c{'c'}, d{'d'}, e{'e'}, never{'x'};
    ComponentRegistry<Member> registry(&Member::slot);
    for (Member* m : {&a, &b, &c, &d}) registry.Add(m);
    registry.Remove(&b);
    registry.Remove(&d);
    registry.Add(&e);
    EXPECT_EQ(Names(registry), "ace");
    registry.Remove(&e);  // its slot was renumbered by the walk above
    registry.Remove(&a);
    EXPECT_EQ(Names(registry), "c");
    never.slot = 0;
    registry.Remove(&never);  // one that never joined takes nobody's place out
    registry.Remove(&c);
    registry.Remove(&c);  // nor does leaving twice
    EXPECT_EQ(Names(registry), "");
}

}  // namespace
