/*
 * Drives the physics step by hand and compares the resulting motion with values worked out from
 * the equations of motion. Most tests create bodies through the shared fixture, disturb them, run
 * a fixed number of equal steps and then read positions, velocities or rotations back. Springs are
 * checked at both ends: pulling on one body or two, following a kinematic carrier, and coping when
 * an end is destroyed or switched off. The last tests cover stepping from the frame loop and the
 * record of colliders that ignore each other. Scene and simulation settings are global, so cases
 * reload the scene and the fixture restores automatic stepping.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SpringJoint.h"
#include "support/EngineFixture.h"
#include "support/MathExpect.h"

using namespace engine;

namespace {

// Fifty steps make one simulated second. Expected distances below are multiples of this value, so
// changing it also changes how long each Step count lasts and how far springs have settled.
constexpr float kStep = 0.02f;

class SimulationTest : public testing_support::EngineFixture {
protected:
    // The automatic flag is static and outlives a test. Restoring it here, not at the end of a
    // test body, also covers a test that stops early on a failed assertion.
    ~SimulationTest() override { Physics::SetAutoSimulation(true); }
    // The position is set before the Rigidbody is added, so the body starts out at its place and
    // not at the origin. Mass, drag and gravity keep their defaults unless the test sets them.
    Rigidbody* MakeBody(const char* name, Vec3 position) {
        GameObject* object = scene().Create(name);
        object->transform().SetPosition(position);
        return object->AddComponent<Rigidbody>();
    }
    void Step(int count) {
        for (int i = 0; i < count; ++i) Physics::Simulate(kStep);
    }
};

TEST_F(SimulationTest, BodiesIntegrateGravityAndVelocitySemiImplicitly) {
    using C = RigidbodyConstraints;
    // Gravity points down the y axis, so its sign is flipped here to give a positive magnitude for
    // the fall formula.
    const float g = -Physics::Gravity().y;
    // Half a second of motion. With g = 9.81 the fall is 9.81 * 0.0004 * 325 = 1.2753 m, where
    // explicit Euler would give 300 in place of 325 and miss the tolerance by far.
    const int n = 25;
    // Semi-implicit Euler from rest: v_k = -g k dt, so y drops by g dt^2 n (n + 1) / 2.
    const float fall = g * kStep * kStep * n * (n + 1) / 2;
    struct Case {
        const char* why;
        C constraints;
        bool kinematic, gravity, active;
        Vec3 velocity;
        // Offset from the starting point, so a default value means the body must not have moved.
        Vec3 expectedMove;
    };
    // In the sliding case, x gains 2 * 0.02 * 25 = 1 m while the initial y velocity of 3 and
    // gravity are both swallowed by the frozen axis. The kinematic case has gravity on and a
    // velocity set, so either one leaking into the position would show.
    const Case cases[] = {
        {"falls", C::None, false, true, true, {}, {0, -fall, 0}},
        {"y frozen stays put", C::FreezePositionY, false, true, true, {}, {}},
        {"y frozen still slides in x",
         C::FreezePositionY,
         false,
         true,
         true,
         {2, 3, 0},
         {2 * kStep * n, 0, 0}},
        {"all frozen", C::FreezePosition, false, true, true, {1, 1, 1}, {}},
        {"no gravity coasts", C::None, false, false, true, {0, 0, 4}, {0, 0, 4 * kStep * n}},
        {"kinematic is not integrated", C::None, true, true, true, {1, 0, 0}, {}},
        {"an inactive object is skipped", C::None, false, true, false, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Reloading gives each case its own scene, so a body from an earlier case does not go on
        // being stepped beside the new one.
        SceneManager::LoadNow("test");
        Rigidbody* body = MakeBody("body", {1, 10, -3});
        body->SetConstraints(c.constraints);
        body->SetKinematic(c.kinematic);
        body->SetUseGravity(c.gravity);
        body->SetVelocity(c.velocity);
        // Switched off last, once the body is fully configured, so the inactive case differs from
        // the falling one in this flag alone.
        body->gameObject().SetActive(c.active);
        Step(n);
        EXPECT_TRUE(Near(body->Position(), Vec3(1, 10, -3) + c.expectedMove, 1e-4f));
    }
}

// Both bodies get the same spin. Pi radians a second for 25 * 0.02 = 0.5 s is a quarter turn,
// hence the 90 degrees. Angular drag is cleared because it would slow the spin and shorten that
// angle.
TEST_F(SimulationTest, FrozenRotationAxesDoNotTurn) {
    Rigidbody* free = MakeBody("free", {});
    Rigidbody* frozen = MakeBody("frozen", {});
    for (Rigidbody* body : {free, frozen}) {
        body->SetUseGravity(false);
        body->SetAngularDrag(0);
        body->SetAngularVelocity({0, 3.14159265f, 0});  // half a turn a second
    }
    // Set after the angular velocity, so the constraint has to hold back a spin the body was
    // already given.
    frozen->SetConstraints(RigidbodyConstraints::FreezeRotationY);
    Step(25);
    EXPECT_NEAR(Quat::Angle(free->transform().Rotation(), Quat::Identity()), 90, 0.1f);
    EXPECT_NEAR(Quat::Angle(frozen->transform().Rotation(), Quat::Identity()), 0, 0.1f);
}

TEST_F(SimulationTest, ASpringSettlesItsBodyAtTheRestPoseOfAKinematicCarrier) {
    struct Case {
        const char* why;
        float restLength;
        Vec3 connectedAnchor;
        bool gravity;
        float drag;
        Vec3 expected;  // relative to the carrier
    };
    const float mass = 0.5f, spring = 40;
    // At rest the spring force equals the weight: 0.5 * 9.81 / 40 = 0.1226 m of stretch. The
    // magnitude of gravity is written out here, so this test depends on Physics::Gravity() being
    // 9.81 downward.
    const float sag = mass * 9.81f / spring;
    // With a rest length of 0 the body is drawn onto the anchor point itself; with a rest length
    // of 1 it hangs that far below the carrier plus the sag, at y = -1.1226.
    const Case cases[] = {
        {"a rest offset above the carrier", 0, {0, 1, 0}, false, 0, {0, 1, 0}},
        {"a rest offset sags under gravity", 0, {0, 1, 0}, true, 0, {0, 1 - sag, 0}},
        // The damper acts along the line only, so a pendulum swings until drag stops it.
        {"hanging on a rest length", 1, {}, true, 1, {0, -1 - sag, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        SceneManager::LoadNow("test");
        Rigidbody* carrier = MakeBody("carrier", {2, 0, 0});
        carrier->SetKinematic(true);
        // Started off the rest pose on all three axes, so that reaching it proves the spring and
        // damper did the work.
        Rigidbody* body = MakeBody("jelly", {2.3f, -0.5f, 0.2f});
        body->SetMass(mass);
        body->SetUseGravity(c.gravity);
        body->SetDrag(c.drag);
        auto* joint = body->gameObject().AddComponent<SpringJoint>();
        joint->SetConnectedBody(carrier);
        joint->SetConnectedAnchor(c.connectedAnchor);
        joint->SetRestLength(c.restLength);
        joint->SetSpring(spring);
        joint->SetDamper(2);
        // Twenty simulated seconds, enough for the oscillation to die down below the 1e-3
        // tolerances that follow.
        Step(1000);
        EXPECT_TRUE(Near(body->Position(), Vec3(2, 0, 0) + c.expected, 1e-3f));
        EXPECT_LT(body->Velocity().Length(), 1e-3f) << "still moving";

        // A jump of (-3, 0, 4), which is 5 m long. With a rest length of 0 the spring alone then
        // gives 40 * 5 / 0.5 * 0.02 = 8 m/s in one step, far over the 0.1 threshold, so a body
        // left asleep or a carrier pose read one step late would be caught.
        carrier->MovePosition({-1, 0, 4});
        Step(1);
        EXPECT_GT(body->Velocity().Length(), 0.1f) << "the carrier's jump tugs at once";
        Step(1000);
        EXPECT_TRUE(Near(body->Position(), Vec3(-1, 0, 4) + c.expected, 1e-3f)) << "follows";
        EXPECT_TRUE(Near(carrier->Position(), {-1, 0, 4})) << "a kinematic end is not pulled";
    }
}

TEST_F(SimulationTest, AMovingKinematicCarrierDragsThroughTheDamper) {
    Rigidbody* carrier = MakeBody("carrier", {});
    carrier->SetKinematic(true);
    Rigidbody* body = MakeBody("jelly", {});
    body->SetUseGravity(false);
    auto* joint = body->gameObject().AddComponent<SpringJoint>();
    joint->SetConnectedBody(carrier);
    // With no stiffness the distance between the two has no effect, so whatever speed the body
    // picks up comes from the damper acting on their relative velocity.
    joint->SetSpring(0);
    joint->SetDamper(5);
    for (int i = 1; i <= 200; ++i) {
        // The target must advance before every step, because the carrier's velocity comes from how
        // far it is moved within a step: 0.03 / 0.02 = 1.5 m/s.
        carrier->MovePosition({0.03f * i, 0, 0});  // 1.5 m/s
        Physics::Simulate(kStep);
    }
    EXPECT_TRUE(Near(carrier->Velocity(), {1.5f, 0, 0}, 1e-3f));
    EXPECT_TRUE(Near(body->Velocity(), {1.5f, 0, 0}, 1e-2f)) << "only the damper couples them";
}

TEST_F(SimulationTest, AJointWhoseConnectedBodyIsDestroyedLetsGo) {
    Rigidbody* anchor = MakeBody("anchor", {0, 5, 0});
    anchor->SetKinematic(true);
    Rigidbody* body = MakeBody("jelly", {0, 5, 0});
    auto* joint = body->gameObject().AddComponent<SpringJoint>();
    joint->SetConnectedBody(anchor);
    // Stiff on purpose. If the lost end were taken for a fixed point at the origin, 5 m below, the
    // body would be yanked down far faster than gravity.
    joint->SetSpring(1000);
    scene().Destroy(&anchor->gameObject());
    // The destroy is followed by a frame before any step, so the steps meet the joint with its end
    // already gone. The frame itself must add no physics step, since the expected fall counts the
    // ten manual ones only.
    engine.RunFrame();
    Step(10);
    // The 55 is 10 * 11 / 2 from the semi-implicit sum, a drop of about 0.216 m.
    EXPECT_NEAR(body->Position().y, 5 + Physics::Gravity().y * kStep * kStep * 55, 1e-4f)
        << "falls freely rather than toward the world origin";
}

TEST_F(SimulationTest, WhatAStepMovesFollowsSwitchesAndMovesBetweenSteps) {
    GameObject* shelf = scene().Create("shelf");
    Rigidbody* body = MakeBody("body", {0, 10, 0});
    body->SetUseGravity(false);
    body->SetVelocity({1, 0, 0});
    Rigidbody* anchor = MakeBody("anchor", {0, 0, 5});
    anchor->SetKinematic(true);
    Rigidbody* jelly = MakeBody("jelly", {0, 0, 5});
    jelly->SetUseGravity(false);
    auto* joint = jelly->gameObject().AddComponent<SpringJoint>();
    joint->SetConnectedBody(anchor);
    joint->SetSpring(100);
    auto x = [&] { return body->Position().x; };

    Step(1);
    EXPECT_NEAR(x(), 0.02f, 1e-5f);
    // The shelf goes inactive before the body is put under it, so the body is stopped by its new
    // parent's state and not by a switch on itself.
    shelf->SetActive(false);
    body->transform().SetParent(&shelf->transform());
    Step(1);
    EXPECT_NEAR(x(), 0.02f, 1e-5f) << "on an inactive shelf";
    // The velocity must survive the pause: x goes from 0.02 to 0.04, one more full step at 1 m/s,
    // with no catching up for the step missed.
    shelf->SetActive(true);
    Step(1);
    EXPECT_NEAR(x(), 0.04f, 1e-5f) << "the shelf switched back on";

    anchor->gameObject().SetActive(false);
    // Moved while switched off, which opens a 4 m gap. The spring must ignore that gap now and act
    // on it as soon as the anchor is active again.
    anchor->transform().SetPosition({0, 0, 9});
    Step(5);
    EXPECT_TRUE(Near(jelly->Position(), {0, 0, 5}, 1e-5f)) << "no pull from a switched-off end";
    anchor->gameObject().SetActive(true);
    Step(5);
    EXPECT_GT(jelly->Position().z, 5.01f);
}

// A soft body held at rest is left out of the steps until something moves it. Beside it, a twin
// that is woken before every step is stepped in full: the two must stay the same bits whatever
// disturbs them.
TEST_F(SimulationTest, ARestingSoftBodyMovesExactlyAsOneSteppedInFull) {
    // Stand and shelf are parents, there so that a disturbance can reach the carrier or the body
    // through the hierarchy without any call on the Rigidbody itself.
    struct Rig {
        GameObject* stand;  // above the carrier
        GameObject* shelf;  // above the soft body
        Rigidbody* carrier;
        Rigidbody* jelly;
        SpringJoint* joint;
    };
    struct Case {
        const char* why;
        // A plain function pointer, so a disturbance cannot capture anything and acts on the rig
        // it is handed. That way both rigs get the same treatment.
        void (*disturb)(Rig&);
        bool moves;
    };
    // Each entry is a separate way for a resting body to need stepping again. The turn, for
    // example, leaves the carrier in place, yet swings the anchor 1 m above it by 30 degrees, 0.5
    // m sideways and 0.13 m down.
    const Case cases[] = {
        {"nothing", [](Rig&) {}, false},
        {"the carrier moves",
         [](Rig& r) {
             r.carrier->MovePosition({1, 2.5f, 3});
         },
         true},
        {"the carrier turns",
         [](Rig& r) {
             r.carrier->transform().SetRotation(Quat::Euler({0, 0, 30}));
         },
         true},
        {"the carrier's parent moves",
         [](Rig& r) {
             r.stand->transform().SetPosition({0, 0.5f, 0});
         },
         true},
        {"the body is put elsewhere",
         [](Rig& r) {
             r.jelly->SetPosition({1, 3.5f, 3});
         },
         true},
        {"the body's parent moves",
         [](Rig& r) {
             r.shelf->transform().SetPosition({0.5f, 0, 0});
         },
         true},
        {"a push",
         [](Rig& r) {
             r.jelly->AddForce({0, 0, 40});
         },
         true},
        {"a kick",
         [](Rig& r) {
             r.jelly->AddForce({0, 0, 1}, ForceMode::VelocityChange);
         },
         true},
        {"a velocity",
         [](Rig& r) {
             r.jelly->SetVelocity({1, 0, 0});
         },
         true},
        {"a spin",
         [](Rig& r) {
             r.jelly->SetAngularVelocity({0, 3, 0});
         },
         true},
        {"gravity", [](Rig& r) { r.jelly->SetUseGravity(true); }, true},
        {"the spring's end",
         [](Rig& r) {
             r.joint->SetConnectedAnchor({0, 1.5f, 0});
         },
         true},
        {"the spring's own end",
         [](Rig& r) {
             r.joint->SetAnchor({0.5f, 0, 0});
         },
         true},
    };
    // The body starts exactly at the spring's end, (1, 2, 3) + (0, 1, 0), with gravity off, so
    // nothing pulls on it and it can come to rest at once. Both rigs are built at the same
    // coordinates, because a different offset would round differently and break the bit
    // comparison.
    auto make = [&](const char* name) {
        Rig r;
        r.stand = scene().Create(name);
        r.shelf = scene().Create(name);
        r.carrier = MakeBody(name, {1, 2, 3});
        r.carrier->transform().SetParent(&r.stand->transform());
        r.carrier->SetKinematic(true);
        r.jelly = MakeBody(name, {1, 3, 3});
        r.jelly->transform().SetParent(&r.shelf->transform());
        r.jelly->SetUseGravity(false);
        r.jelly->SetDrag(2);
        r.joint = r.jelly->gameObject().AddComponent<SpringJoint>();
        r.joint->SetConnectedBody(r.carrier);
        r.joint->SetConnectedAnchor({0, 1, 0});
        r.joint->SetSpring(300);
        r.joint->SetDamper(6);
        return r;
    };
    // Compares bytes, with no tolerance. It even tells 0 from -0, which a floating-point
    // comparison would call equal.
    auto same = [](Vec3 a, Vec3 b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SceneManager::LoadNow("test");
        Rig resting = make("resting"), full = make("full");
        // One Simulate call steps both rigs, as they share the scene. Only the full twin is woken,
        // and it must be woken before each step to keep it from resting.
        auto step = [&] {
            full.jelly->WakeUp();
            Physics::Simulate(kStep);
        };
        // Gives the resting body time to drop out of the steps, so that the disturbance really has
        // to bring it back.
        for (int i = 0; i < 5; ++i) step();
        const Vec3 before = resting.jelly->Position();
        const Vec3 turnedBefore = resting.jelly->transform().Rotation().EulerAngles();
        c.disturb(resting);
        c.disturb(full);
        for (int i = 0; i < 30; ++i) {
            step();
            ASSERT_TRUE(same(resting.jelly->Position(), full.jelly->Position())) << "step " << i;
            ASSERT_TRUE(same(resting.jelly->Velocity(), full.jelly->Velocity())) << "step " << i;
            ASSERT_TRUE(same(resting.jelly->transform().Rotation().EulerAngles(),
                             full.jelly->transform().Rotation().EulerAngles()));
        }
        // Guards against an empty success: two bodies that both ignored the disturbance would also
        // match. Rotation counts as movement because the spin may change nothing else.
        EXPECT_EQ(!same(resting.jelly->Position(), before) ||
                      !same(resting.jelly->transform().Rotation().EulerAngles(), turnedBefore),
                  c.moves);
    }
}

// The step keeps which bodies each spring joins between changes of bodies and springs: a body
// or an end that comes, goes or changes is seen at the next step.
TEST_F(SimulationTest, ASpringFollowsItsBodyAndEndsAsTheyComeAndGo) {
    GameObject* jelly = scene().Create("jelly");
    // The step below runs with a spring that has no body to pull, and must then notice the body
    // when it is added.
    auto* joint = jelly->AddComponent<SpringJoint>();  // before its body
    // With no connected body set, this anchor is a fixed point in the world.
    joint->SetConnectedAnchor({0, 0, 4});
    joint->SetSpring(50);
    Step(1);
    Rigidbody* body = jelly->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    Step(10);
    EXPECT_GT(body->Position().z, 0.1f) << "a body added later is pulled";

    Rigidbody* left = MakeBody("left", {-20, 0, 0});
    left->SetKinematic(true);
    // The far end becomes (-20, 0, 4), so the pull turns mainly toward negative x.
    joint->SetConnectedBody(left);
    Step(10);
    EXPECT_LT(body->Velocity().x, -1) << "toward the new end";

    scene().Destroy(&left->gameObject());
    engine.RunFrame();
    // Cleared so that any later movement could come only from a spring still pulling.
    body->SetVelocity({});
    const Vec3 stopped = body->Position();
    Step(10);
    EXPECT_TRUE(Near(body->Position(), stopped)) << "its end gone, the spring lets go";

    // Destroys the component alone; the object and its joint stay, ready to be joined to another
    // body.
    scene().Destroy(body);
    engine.RunFrame();
    jelly->transform().SetPosition({});
    Rigidbody* again = jelly->AddComponent<Rigidbody>();
    again->SetUseGravity(false);
    // An explicit null makes the anchor a world point again, unlike a destroyed end, which leaves
    // the spring slack.
    joint->SetConnectedBody(nullptr);
    Step(10);
    EXPECT_GT(again->Position().z, 0.1f) << "a new body on the object is pulled to the point";
}

TEST_F(SimulationTest, ASpringBetweenTwoBodiesPullsBothAndKeepsTheirCentre) {
    Rigidbody* a = MakeBody("a", {-2, 0, 0});
    Rigidbody* b = MakeBody("b", {2, 0, 0});
    b->SetMass(3);
    for (Rigidbody* body : {a, b}) body->SetUseGravity(false);
    auto* joint = a->gameObject().AddComponent<SpringJoint>();
    joint->SetConnectedBody(b);
    joint->SetRestLength(1);
    joint->SetSpring(20);
    joint->SetDamper(1);
    // The 4 is the total mass, taking the first body at 1. The centre is (-2 + 6) / 4 = 1, so the
    // bodies should settle near x = 0.25 and x = 1.25. Unequal masses matter here: pulling both by
    // the same distance would shift the centre.
    Vec3 centre = (a->Position() * a->Mass() + b->Position() * b->Mass()) / 4;
    Step(1000);
    EXPECT_NEAR(Vec3::Distance(a->Position(), b->Position()), 1, 1e-3f);
    EXPECT_TRUE(Near((a->Position() * a->Mass() + b->Position() * b->Mass()) / 4, centre, 1e-3f));
}

TEST_F(SimulationTest, TheFrameLoopStepsPhysicsOnlyWhileAutomatic) {
    // The hooks let RunFrames step physics; the other tests do not install them and step by hand.
    InstallPhysicsHooks(engine.Hooks());
    Rigidbody* body = MakeBody("body", {0, 10, 0});
    engine.RunFrames(6);  // 0.1 s: five 0.02 s steps
    float afterFive = body->Position().y;
    EXPECT_LT(afterFive, 10);
    Physics::SetAutoSimulation(false);
    // A full second of frames, which would bring about fifty steps if the switch were ignored.
    engine.RunFrames(60);
    EXPECT_FLOAT_EQ(body->Position().y, afterFive);
    Physics::Simulate(kStep);
    EXPECT_LT(body->Position().y, afterFive) << "a manual step still works";
}

TEST_F(SimulationTest, IgnoredPairsAreRememberedEitherWayRound) {
    auto* a = scene().Create("a")->AddComponent<BoxCollider>();
    auto* b = scene().Create("b")->AddComponent<BoxCollider>();
    auto* c = scene().Create("c")->AddComponent<BoxCollider>();
    // Recorded as (b, a) and later cleared as (a, b), so order must matter neither for storing nor
    // for removing.
    Physics::IgnoreCollision(b, a);
    EXPECT_TRUE(Physics::IsIgnoring(a, b));
    EXPECT_TRUE(Physics::IsIgnoring(b, a));
    EXPECT_FALSE(Physics::IsIgnoring(a, c));
    Physics::IgnoreCollision(a, b, false);
    EXPECT_FALSE(Physics::IsIgnoring(b, a));
    // Two pairs share c, so the destroy below must drop the one with a and keep the one with b.
    Physics::IgnoreCollision(a, c);
    Physics::IgnoreCollision(b, c);
    scene().Destroy(&a->gameObject());
    engine.RunFrame();
    EXPECT_FALSE(Physics::IsIgnoring(c, a)) << "a destroyed collider is forgotten";
    EXPECT_TRUE(Physics::IsIgnoring(c, b));
}

TEST_F(SimulationTest, CollidersOfOneIgnoreGroupIgnoreEachOtherWithoutPairs) {
    // These serve through their addresses alone, as the identity of a group; the values are not
    // used.
    int stack = 0, otherStack = 0;
    auto* a = scene().Create("a")->AddComponent<BoxCollider>();
    auto* b = scene().Create("b")->AddComponent<BoxCollider>();
    auto* c = scene().Create("c")->AddComponent<BoxCollider>();
    a->SetIgnoreGroup(&stack);
    b->SetIgnoreGroup(&stack);
    c->SetIgnoreGroup(&otherStack);
    EXPECT_TRUE(Physics::IsIgnoring(a, b));
    EXPECT_TRUE(Physics::IsIgnoring(b, a));
    EXPECT_FALSE(Physics::IsIgnoring(a, c));
    // The group is compared when asked, so no pair is stored for it.
    EXPECT_EQ(a->IgnoredPairCount(), 0u);
    // After this b has no group and then neither has a. Two null groups compare equal as pointers,
    // so null needs its own rule.
    b->SetIgnoreGroup(nullptr);
    a->SetIgnoreGroup(nullptr);
    EXPECT_FALSE(Physics::IsIgnoring(a, b)) << "no group is no group in common";
}

}  // namespace
