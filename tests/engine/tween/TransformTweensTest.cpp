/*
 * Checks the tweens that move, scale, turn, punch and jump scene objects, and the fade that works
 * through a getter and setter. Each test makes objects in the fixture's scene, starts tweens on
 * them and advances the shared tween system by hand, then reads the transform back. Sample times
 * are cumulative, whereas updates take steps, so the tests convert between the two. As tweens live
 * outside the fixture, they are cleared around each test and between table cases.
 */
#include "engine/tween/TransformTweens.h"

#include <gtest/gtest.h>

#include "engine/tween/ColorTweens.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class TransformTweensTest : public testing_support::EngineFixture {
protected:
    TransformTweensTest() { Tweens::Clear(); }
    // Runs before the base fixture is torn down, so no tween outlives the scene objects it writes
    // to.
    ~TransformTweensTest() override { Tweens::Clear(); }

    // The new object has no parent, so its local and world positions agree until a test gives it
    // one.
    Transform& Make(Vec3 position = {}, Vec3 scale = Vec3::One()) {
        Transform& t = scene().Create("object")->transform();
        t.SetLocalPosition(position);
        t.SetLocalScale(scale);
        return t;
    }
    // Steps the tweens through the cumulative times in `times`, calling `check` at each.
    template <class F>
    static void Through(std::initializer_list<double> times, F&& check) {
        double now = 0;
        for (double t : times) {
            // Both time arguments get the same step, here and in the direct calls below.
            Tweens::Update(t - now, t - now);
            now = t;
            SCOPED_TRACE(t);
            check(t);
        }
    }
    static void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-5f) {
        EXPECT_NEAR(actual.x, expected.x, tolerance);
        EXPECT_NEAR(actual.y, expected.y, tolerance);
        EXPECT_NEAR(actual.z, expected.z, tolerance);
    }
    static float AngleBetween(Quat a, Quat b) { return Quat::Angle(a, b); }
};

// Swing count is duration times vibrato, rounded down, but at least two. Swing lengths grow as 1 :
// 2 : 3 and so on, and the ease applies to each swing separately. Waypoints alternate in sign and
// shrink evenly to zero: five swings of 0.2 go to 0.2, -0.16, 0.12, -0.08 and 0. In the quest text
// case, 0.25 s lies 0.375 into the fourth swing, where OutQuad gives 0.609375, so the offset is
// 0.12 - 0.2 * 0.609375 = -0.001875.
TEST_F(TransformTweensTest, PunchesSwingThroughDecayingWaypointsAndEndOnTheStart) {
    struct Case {
        const char* why;
        Vec3 start, punch;
        float duration;
        int vibrato;
        Ease ease;
        std::vector<std::pair<double, Vec3>> samples;
    };
    const Vec3 half{0.5f, 0.5f, 0.5f}, one = Vec3::One(), p{0.2f, 0.2f, 0.2f};
    const Case cases[] = {
        {"preview: two swings of 0.5 s and 1 s",
         half,
         p,
         1.5f,
         1,
         Ease::OutQuad,
         {{0.25, {0.65f, 0.65f, 0.65f}},
          {0.5, {0.7f, 0.7f, 0.7f}},
          {1.0, {0.55f, 0.55f, 0.55f}},
          {1.5, half}}},
        {"icon: the vibrato gives two swings",
         one,
         p,
         0.2f,
         10,
         Ease::OutQuad,
         {{0.05, {1.1875f, 1.1875f, 1.1875f}}, {0.1, {1.1125f, 1.1125f, 1.1125f}}}},
        {"quest text: five swings, -0.08 before the last",
         one,
         p,
         0.5f,
         10,
         Ease::OutQuad,
         {{0.25, {0.998125f, 0.998125f, 0.998125f}}, {0.5, one}}},
        {"emoji: linear swings on two axes",
         one,
         {0.2f, -0.2f, 0},
         0.4f,
         1,
         Ease::Linear,
         {{0.1, {1.15f, 0.85f, 1}}, {0.2, {1.15f, 0.85f, 1}}, {0.4, one}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Transform& t = Make({}, c.start);
        DOPunchScale(t, c.punch, c.duration, c.vibrato).SetEase(c.ease);
        for (size_t i = 0; i < c.samples.size(); ++i) {
            // Samples hold times since the start, so the step is the difference from the previous
            // one.
            double dt = c.samples[i].first - (i ? c.samples[i - 1].first : 0);
            Tweens::Update(dt, dt);
            SCOPED_TRACE(c.samples[i].first);
            ExpectNear(t.LocalScale(), c.samples[i].second);
        }
        Tweens::Clear();
    }
}

TEST_F(TransformTweensTest, LoopingPunchLeavesNoDrift) {
    Transform& t = Make({1, 2, 3});
    DOPunchPosition(t, {0.3f, 0, -0.1f}, 0.7f, 7).SetLoops(3);
    // 200 frames last about 3.3 s, well past the three cycles of 0.7 s.
    for (int i = 0; i < 200; ++i) Tweens::Update(1.0 / 60, 1.0 / 60);
    // Compared exactly: a cycle that ended slightly off would pass its error on to the next.
    EXPECT_EQ(t.LocalPosition(), (Vec3{1, 2, 3}));
}

TEST_F(TransformTweensTest, RotationPunchAddsOffsetsToTheStartAnglesAndEndsOnTheStart) {
    Transform& t = Make();
    t.SetLocalEulerAngles({0, 30, 0});
    Quat start = t.LocalRotation();
    DOPunchRotation(t, {0, 0, 20}, 0.6f, 8);
    Through({0.03, 0.3, 0.6}, [&](double at) {
        // 0.6 s at vibrato 8 gives 4.8, so four swings, ending at 0.06, 0.18, 0.36 and 0.6 s with
        // waypoints 20, -15, 10 and 0. At 0.3 s the third is two thirds through, eased to 8/9: -15
        // + 25 * 8/9 = 7.2222.
        float z = at < 0.1 ? 15.0f : at < 0.5 ? 7.222222f : 0.0f;
        EXPECT_LT(AngleBetween(t.LocalRotation(), Quat::Euler(0, 30, z)), 1e-3f);
    });
    Quat end = t.LocalRotation();
    // Comparing components is stricter than comparing angles: a quaternion with all signs flipped
    // is the same rotation but would fail here.
    EXPECT_NEAR(end.x, start.x, 1e-7);
    EXPECT_NEAR(end.y, start.y, 1e-7);
    EXPECT_NEAR(end.z, start.z, 1e-7);
    EXPECT_NEAR(end.w, start.w, 1e-7);
}

// Height is the sum of two parts: the rise to the end height, eased by OutQuad, and the hops,
// which peak at the jump power. For one linear jump at 0.25, the rise is 2 * 0.4375 = 0.875 and
// the hop 0.75, together 1.625. With the default ease, time 0.5 becomes 0.75 for the whole jump,
// so the sample matches the linear one at 0.75.
TEST_F(TransformTweensTest, JumpsArcFromTheStartAndLandExactlyOnTheEnd) {
    struct Case {
        const char* why;
        int jumps;
        bool linear;
        std::vector<std::pair<double, Vec3>> samples;
    };
    const Vec3 end{4, 2, -2};
    const Case cases[] = {
        {"one linear jump",
         1,
         true,
         {{0.25, {1, 1.625f, -0.5f}}, {0.5, {2, 2.5f, -1}}, {0.75, {3, 2.625f, -1.5f}}, {1, end}}},
        {"two linear jumps", 2, true, {{0.25, {1, 1.875f, -0.5f}}, {0.5, {2, 1.5f, -1}}, {1, end}}},
        {"the default ease shapes the whole jump", 1, false, {{0.5, {3, 2.625f, -1.5f}}, {1, end}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Transform& t = Make();
        Sequence jump = DOJump(t, end, 1, c.jumps, 1);
        if (c.linear) jump.SetEase(Ease::Linear);
        EXPECT_NEAR(Tweens::Duration(jump), 1, 1e-9);
        for (size_t i = 0; i < c.samples.size(); ++i) {
            double dt = c.samples[i].first - (i ? c.samples[i - 1].first : 0);
            Tweens::Update(dt, dt);
            SCOPED_TRACE(c.samples[i].first);
            ExpectNear(t.Position(), c.samples[i].second);
        }
        EXPECT_EQ(t.Position(), end);
        EXPECT_FALSE(Tweens::IsActive(jump));
        Tweens::Clear();
    }
}

TEST_F(TransformTweensTest, EulerRotationsTurnEachAxisTheShortWay) {
    struct Case {
        float fromZ, toZ, halfwayZ;
    };
    // 0 to 350 goes back 10 degrees, through -5; 170 to -170 goes on 20 degrees, through 180. The
    // 150 degrees from -75 to 75 are already the short way, through 0.
    const Case cases[] = {{0, 350, -5}, {170, -170, 180}, {0, 75, 37.5f}, {-75, 75, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fromZ << " to " << c.toZ);
        Transform& t = Make();
        t.SetLocalEulerAngles({0, 0, c.fromZ});
        DOLocalRotate(t, {0, 0, c.toZ}, 1).SetEase(Ease::Linear);
        Tweens::Update(0.5, 0.5);
        EXPECT_LT(AngleBetween(t.LocalRotation(), Quat::Euler(0, 0, c.halfwayZ)), 1e-3f);
        Tweens::Update(0.5, 0.5);
        EXPECT_LT(AngleBetween(t.LocalRotation(), Quat::Euler(0, 0, c.toZ)), 1e-4f);
    }
}

TEST_F(TransformTweensTest, QuaternionRotationsTakeTheShorterArc) {
    // 270 degrees about an axis is the same orientation as -90, so the short way passes -45 and
    // not 135.
    const Quat end = Quat::AngleAxis(270, Vec3::Up()), halfway = Quat::AngleAxis(-45, Vec3::Up());
    Transform& a = Make();
    Transform& b = Make();
    DORotateQuaternion(a, end, 1).SetEase(Ease::Linear);
    Tweens::To([&] { return b.LocalRotation(); }, [&](Quat q) { b.SetLocalRotation(q); }, end, 1)
        .SetEase(Ease::Linear);
    Tweens::Update(0.5, 0.5);
    EXPECT_LT(AngleBetween(a.Rotation(), halfway), 1e-3f);
    EXPECT_LT(AngleBetween(b.Rotation(), halfway), 1e-3f) << "a value tween of a Quat slerps too";
}

// The camera turns 180 degrees about world up per swipe: two turns must bring it back exactly,
// and a turn is never wrapped (the arrow spins a full 360 about its own x).
TEST_F(TransformTweensTest, TurnsAddUnwrappedAnglesAboutWorldOrLocalAxes) {
    Transform& camera = Make();
    camera.SetLocalRotation(Quat::Euler(30, 0, 0));
    Quat original = camera.LocalRotation();
    DOTurn(camera, Vec3::Up(), 180, 0.5f);
    Tweens::Update(0.5, 0.5);
    // Started only after the first turn has finished, so it adds its 180 degrees to the
    // orientation that turn left.
    DOTurn(camera, Vec3::Up(), 180, 0.5f);
    Tweens::Update(0.5, 0.5);
    EXPECT_LT(AngleBetween(camera.LocalRotation(), original), 1e-3f);
    ExpectNear(camera.Forward(), original * Vec3::Forward(), 1e-6f);

    Transform& arrow = Make();
    arrow.SetLocalRotation(Quat::Euler(0, 90, 0));
    // A full turn ends in the orientation it began with, so interpolating between end orientations
    // would show no motion. Sampling at 180 and 270 degrees proves the angle itself is animated.
    DOTurn(arrow, Vec3::Right(), 360, 1, Space::Self).SetEase(Ease::Linear).SetLoops(-1);
    Tweens::Update(0.5, 0.5);
    EXPECT_LT(AngleBetween(arrow.LocalRotation(),
                           Quat::Euler(0, 90, 0) * Quat::AngleAxis(180, Vec3::Right())),
              1e-3f);
    Tweens::Update(0.25, 0.25);
    EXPECT_LT(AngleBetween(arrow.LocalRotation(),
                           Quat::Euler(0, 90, 0) * Quat::AngleAxis(270, Vec3::Right())),
              1e-3f);
}

TEST_F(TransformTweensTest, AxisMovesRereadTheOtherAxesOnEveryWrite) {
    Transform& t = Make({0, 5, 0});
    DOLocalMoveX(t, 2, 1).SetEase(Ease::Linear);
    DOLocalMoveY(t, 1, 1).SetEase(Ease::Linear);
    Tweens::Update(0.5, 0.5);
    // Each tween changes its own axis of the current position. Writing back a whole position
    // remembered from the start would undo the other's move and leave x at 0 or y at 5.
    ExpectNear(t.LocalPosition(), {1, 3, 0});
}

TEST_F(TransformTweensTest, WorldMovesReachTheWorldPositionUnderAParent) {
    Transform& parent = Make({10, 0, 0}, {2, 2, 2});
    Transform& child = Make();
    child.SetParent(&parent, false);
    DOMove(child, {12, 4, 0}, 1);
    // Both tweens finish in the same update, and the one started later decides z: 6, not the 0 of
    // the first.
    DOMoveZ(child, 6, 1);
    Tweens::Update(1, 1);
    ExpectNear(child.Position(), {12, 4, 6});
    // The world offset from the parent, (2, 4, 6), divided by its scale of 2.
    ExpectNear(child.LocalPosition(), {1, 2, 3});
}

TEST_F(TransformTweensTest, KillByTheObjectStopsItsTweensAndItsJump) {
    Transform& t = Make();
    Sequence jump = DOJump(t, {1, 0, 0}, 1, 1, 1);
    Tweener scale = DOScale(t, 2, 1);
    Tweens::Update(0.25, 0.25);
    // The jump counts as one, however many tweens it holds; the scale tween is the other.
    EXPECT_EQ(Tweens::KillByTarget(&t.gameObject()), 2);
    EXPECT_FALSE(Tweens::IsActive(jump) || Tweens::IsActive(scale));
}

TEST_F(TransformTweensTest, TweensOfADestroyedObjectStopWritingAndCalling) {
    Transform& t = Make();
    bool called = false;
    Tweener move = DOLocalMove(t, {1, 1, 1}, 1).OnKill([&] { called = true; });
    // This tween has no transform to tie it to the object, so it is bound explicitly to the
    // object's life.
    Tweener alone = Tweens::To([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f)
                        .BindTo(t.gameObject().Life())
                        .OnComplete([&] { called = true; });
    Tweens::Update(0.25, 0.25);
    scene().Destroy(&t.gameObject());
    engine.RunFrame();  // the object's memory goes at the end of this frame
    // Long enough to complete both tweens had they survived. Losing the object ends them silently,
    // without OnKill or OnComplete.
    Tweens::Update(1, 1);
    EXPECT_FALSE(Tweens::IsActive(move));
    EXPECT_FALSE(Tweens::IsActive(alone));
    EXPECT_FALSE(called);
}

TEST_F(TransformTweensTest, FadesTouchOnlyAlpha) {
    Color color{0.2f, 0.4f, 0.6f, 1};
    int key = 0;
    // The address of the key serves purely as an identity for killing the tween later.
    DOFade([&] { return color; }, [&](Color c) { color = c; }, 0, 1, &key).SetEase(Ease::Linear);
    Tweens::Update(0.5, 0.5);
    color.r = 0.9f;  // a colour change while it fades survives the next write
    Tweens::Update(0.25, 0.25);
    EXPECT_EQ(color, (Color{0.9f, 0.4f, 0.6f, 0.25f}));
    // At 0.75 of its one second the fade is still active, so there is one tween to kill.
    EXPECT_EQ(Tweens::KillByTarget(&key), 1);
}

}  // namespace
