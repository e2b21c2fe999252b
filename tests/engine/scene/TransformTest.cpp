/*
 * Checks how a transform's local and world values convert into each other through its parent, and
 * how a list of children behaves as transforms move. The fixture's one parent has a shift, a
 * quarter turn and a doubling that can be followed by hand; the rotation test works on a root
 * transform instead.
 */
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class TransformTest : public testing_support::EngineFixture {
protected:
    // A parent at (10, 0, 0), turned 90 degrees about up, scaled 2.
    Transform& MakeParent() {
        Transform& p = scene().Create("parent")->transform();
        p.SetLocalPosition({10, 0, 0});
        p.SetLocalRotation(Quat::Euler(0, 90, 0));
        p.SetLocalScale({2, 2, 2});
        return p;
    }
};

TEST_F(TransformTest, WorldValuesComposeThroughTheParentChain) {
    Transform& parent = MakeParent();
    Transform& child = scene().Create("child", &parent)->transform();
    child.SetLocalPosition({0, 0, 1});  // one unit forward of the parent, scaled by 2
    // Scale comes first, then rotation, then the shift: (0, 0, 1) becomes (0, 0, 2), the quarter
    // turn takes it to (2, 0, 0), and adding (10, 0, 0) gives 12.
    ExpectNear(child.Position(), {12, 0, 0});
    ExpectNear(child.Forward(), {1, 0, 0});
    ExpectNear(child.LossyScale(), {2, 2, 2});
    child.SetPosition({10, 4, 0});
    // The same chain backwards: (10, 4, 0) less the parent's position is (0, 4, 0), and halving it
    // gives (0, 2, 0).
    ExpectNear(child.LocalPosition(), {0, 2, 0});
    ExpectNear(child.InverseTransformPoint(child.TransformPoint({1, 2, 3})), {1, 2, 3});
}

TEST_F(TransformTest, ReparentingKeepsOrResetsTheWorldPose) {
    Transform& parent = MakeParent();
    struct Case {
        bool worldPositionStays;
        Vec3 expectedWorld;
        Vec3 expectedLocal;
    };
    // Kept in place, (3, 1, 2) less (10, 0, 0) is (-7, 1, 2), turned back (-2, 1, -7), halved (-1,
    // 0.5, -3.5). Otherwise (3, 1, 2) is taken as local: doubled (6, 2, 4), turned (4, 2, -6),
    // shifted (14, 2, -6).
    const Case cases[] = {{true, {3, 1, 2}, {-1, 0.5f, -3.5f}}, {false, {14, 2, -6}, {3, 1, 2}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.worldPositionStays);
        Transform& t = scene().Create("moved")->transform();
        t.SetLocalPosition({3, 1, 2});
        t.SetLocalRotation(Quat::Euler(0, 0, 30));
        t.SetParent(&parent, c.worldPositionStays);
        ExpectNear(t.Position(), c.expectedWorld);
        ExpectNear(t.LocalPosition(), c.expectedLocal);
        if (c.worldPositionStays) {
            EXPECT_NEAR(Quat::Angle(t.Rotation(), Quat::Euler(0, 0, 30)), 0, 0.01f);
            // The local scale must become 0.5 to cancel the parent's 2.
            ExpectNear(t.LossyScale(), {1, 1, 1});
        }
        t.SetParent(nullptr, true);  // back to the root keeps the world pose
        ExpectNear(t.Position(), c.expectedWorld);
    }
}

TEST_F(TransformTest, ChildrenKeepTheirOrderAndSiblingIndicesMove) {
    Transform& parent = MakeParent();
    Transform& a = scene().Create("a", &parent)->transform();
    Transform& b = scene().Create("b", &parent)->transform();
    Transform& c = scene().Create("c", &parent)->transform();
    EXPECT_EQ(parent.GetChild(1), &b);
    c.SetAsFirstSibling();
    EXPECT_EQ(parent.Children(), (std::vector<Transform*>{&c, &a, &b}));
    EXPECT_EQ(b.GetSiblingIndex(), 2);
    a.SetParent(nullptr);
    EXPECT_EQ(parent.Children(), (std::vector<Transform*>{&c, &b}));
    EXPECT_EQ(parent.Find("b"), &b);
    // c is a child of parent, so this would close a loop in the tree.
    EXPECT_THROW(parent.SetParent(&c), ProgrammingError);
}

TEST_F(TransformTest, RotateAboutWorldAndLocalAxes) {
    Transform& t = scene().Create("t")->transform();
    t.SetRotation(Quat::Euler(90, 0, 0));  // forward now points down
    t.Rotate(Vec3::Up(), 180, Space::World);
    t.Rotate(Vec3::Up(), 180, Space::World);
    // Two half turns multiply to a quaternion of opposite sign that is still the same rotation, so
    // the comparison is by angle and not by component.
    EXPECT_NEAR(Quat::Angle(t.Rotation(), Quat::Euler(90, 0, 0)), 0, 0.01f);
    t.Rotate(Vec3::Right(), -90, Space::Self);
    ExpectNear(t.Forward(), {0, 0, 1});
}

}  // namespace
