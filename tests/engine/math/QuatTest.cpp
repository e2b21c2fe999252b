/*
 * Pins down the conventions of Quat: the order and sense of Euler turns, the order of products,
 * and how look, from-to and slerp rotations behave, with their degenerate inputs. Most tests walk
 * a table and compare rotated vectors or whole rotations within a tolerance. SameRotation compares
 * rotations where the same turn has several Euler triples or two quaternions of opposite sign. The
 * first test is stricter and compares raw bits.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>

#include "engine/math/Quat.h"
#include "support/MathExpect.h"

namespace engine {
namespace {

// Bit for bit, signed zeros included: tweens and replays depend on the exact floats.
TEST(Quat, EulerAppliesZThenXThenY) {
    const Vec3 cases[] = {{0, 0, 0},       {30, 0, 0},       {0, 45, 0},
                          {0, 0, 60},      {30, 45, 60},     {-70, 200, 15},
                          {-0.0f, -90, 0}, {0, -0.0f, -180}, {720, -45, 1e-7f}};
    for (Vec3 e : cases) {
        SCOPED_TRACE(testing::Message() << "euler " << e);
        // The right factor acts first, so read from the right this is z, then x, then y.
        Quat composed = Quat::AngleAxis(e.y, Vec3::Up()) * Quat::AngleAxis(e.x, Vec3::Right()) *
                        Quat::AngleAxis(e.z, Vec3::Forward());
        using Bits = std::array<uint32_t, 4>;
        // As integers, -0.0 and 0.0 differ, which the cases with -0.0f are able to show. The 720
        // case would expose an angle wrapped on one side only.
        EXPECT_EQ(std::bit_cast<Bits>(Quat::Euler(e)), std::bit_cast<Bits>(composed));
    }
}

TEST(Quat, RotatesAxesClockwiseSeenFromTheAxisTip) {
    struct Case {
        Vec3 euler, input, expected;
        const char* why;
    };
    // In the combined cases, pitch takes up to forward and yaw takes that to the right, while roll
    // takes up to the left and yaw takes that to forward.
    const Case cases[] = {
        {{0, 90, 0}, Vec3::Forward(), Vec3::Right(), "yaw turns forward to the right"},
        {{90, 0, 0}, Vec3::Forward(), Vec3::Down(), "pitch tips forward down"},
        {{0, 0, 90}, Vec3::Up(), Vec3::Left(), "roll leans up to the left"},
        {{90, 90, 0}, Vec3::Up(), Vec3::Right(), "pitch first, then yaw"},
        {{0, 90, 90}, Vec3::Up(), Vec3::Forward(), "roll first, then yaw"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_TRUE(Near(Quat::Euler(c.euler) * c.input, c.expected));
    }
}

TEST(Quat, EulerAnglesInvertEuler) {
    struct Case {
        Vec3 euler, expected;
    };
    // Angles come back from 0 up to 360, so -30 returns as 330. A pitch past the vertical is
    // folded back: 120 returns as pitch 60 with yaw and roll both 180, which is the same rotation.
    const Case cases[] = {{{10, 20, 30}, {10, 20, 30}},
                          {{-30, -45, -60}, {330, 315, 300}},
                          {{0, 370, 0}, {0, 10, 0}},
                          {{89, 180, 1}, {89, 180, 1}},
                          {{120, 0, 0}, {60, 180, 180}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "euler " << c.euler);
        Vec3 back = Quat::Euler(c.euler).EulerAngles();
        // Close to a pitch of 90, small errors in the quaternion grow into larger ones in the
        // angles, so the pitch of 89 needs a tolerance this wide.
        EXPECT_TRUE(Near(back, c.expected, 0.05f));
        EXPECT_TRUE(SameRotation(Quat::Euler(back), Quat::Euler(c.euler)));
    }
}

TEST(Quat, EulerAnglesAtGimbalLockStillGiveTheSameRotation) {
    const Vec3 cases[] = {{90, 30, 0}, {90, 30, 40}, {-90, 10, 70}, {270, 0, 5}};
    for (Vec3 e : cases) {
        SCOPED_TRACE(testing::Message() << "euler " << e);
        // With the pitch at 90 or -90, yaw and roll turn about the same line and cannot be told
        // apart: (90, 30, 40) equals (90, -10, 0). The angles may therefore differ as long as the
        // rotation matches.
        EXPECT_TRUE(SameRotation(Quat::Euler(Quat::Euler(e).EulerAngles()), Quat::Euler(e)));
    }
}

TEST(Quat, ProductRotatesByTheRightFactorFirst) {
    Quat yaw = Quat::AngleAxis(90, Vec3::Up()), pitch = Quat::AngleAxis(90, Vec3::Right());
    // Pitch tips forward to down, and yaw leaves down alone because it lies on the yaw axis. In
    // the other order yaw gives right, which pitch leaves alone.
    EXPECT_TRUE(Near((yaw * pitch) * Vec3::Forward(), Vec3::Down()));
    EXPECT_TRUE(Near((pitch * yaw) * Vec3::Forward(), Vec3::Right()));
    EXPECT_TRUE(Near((yaw * pitch) * Vec3::Forward(), yaw * (pitch * Vec3::Forward())));
    EXPECT_TRUE(SameRotation(yaw * yaw.Inverse(), Quat::Identity()));
}

TEST(Quat, LookRotationPointsForwardAndKeepsUpInTheForwardUpPlane) {
    struct Case {
        Vec3 forward, up;
        const char* why;
    };
    const Case cases[] = {{{1, 0, 0}, Vec3::Up(), "turned right"},
                          {{0, -1, 1}, Vec3::Up(), "looking down at 45 degrees"},
                          {{-2, 3, -1}, {0.3f, 1, 0.2f}, "a leaning up"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Quat q = Quat::LookRotation(c.forward, c.up);
        Vec3 up = q * Vec3::Up();
        EXPECT_TRUE(Near(q * Vec3::Forward(), c.forward.Normalized()));
        // The cross product is perpendicular to the plane of forward and up, so a zero dot keeps
        // the new up in that plane. An upside-down result would pass this too, hence the sign
        // check after it.
        EXPECT_NEAR(Vec3::Dot(up, Vec3::Cross(c.forward, c.up)), 0, 1e-4f) << "up left the plane";
        EXPECT_GT(Vec3::Dot(up, c.up), 0) << "up flipped";
    }
}

// With forward along up, their cross product is zero and gives no right axis. The result must
// still join up with what a slightly tilted forward gives, or a camera would spin at the vertical.
TEST(Quat, LookRotationAlongUpKeepsRightAsAPitchFromTheHorizonWould) {
    struct Case {
        Vec3 forward, up;
        const char* why;
    };
    const Case cases[] = {{Vec3::Down(), Vec3::Up(), "straight down"},
                          {Vec3::Up(), Vec3::Up(), "straight up"},
                          {{0, -5, 0}, Vec3::Down(), "down, with down as up"},
                          {Vec3::Right(), Vec3::Right(), "sideways, with up along it"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Quat q = Quat::LookRotation(c.forward, c.up);
        EXPECT_TRUE(Near(q * Vec3::Forward(), c.forward.Normalized()));
        // A nudge of a thousandth takes a vertical forward off Vec3::Up, so the neighbour's right
        // is well defined. The neighbour uses Vec3::Up even where the case has another up.
        Vec3 slightlyOff = c.forward.Normalized() + Vec3(0, 0, 1e-3f);
        if (c.forward.x != 0) slightlyOff = c.forward.Normalized() + Vec3(0, 1e-3f, 0);
        Quat neighbour = Quat::LookRotation(slightlyOff, Vec3::Up());
        EXPECT_TRUE(Near(q * Vec3::Right(), neighbour * Vec3::Right(), 1e-2f));
    }
    // A zero forward has no direction to normalise, and the identity is expected in its place.
    EXPECT_TRUE(SameRotation(Quat::LookRotation(Vec3::Zero()), Quat::Identity()));
}

TEST(Quat, FromToRotationTakesFromOntoTo) {
    struct Case {
        Vec3 from, to;
        const char* why;
    };
    // For opposite vectors the cross product is zero and any perpendicular axis would do, so these
    // cases need an axis picked some other way.
    const Case cases[] = {{Vec3::Forward(), Vec3::Right(), "a quarter turn"},
                          {{1, 2, 3}, {1, 2, 3}, "the same direction"},
                          {{1, 2, 3}, {-2, 0.5f, 1}, "unnormalised input"},
                          {Vec3::Right(), Vec3::Left(), "opposite, along the fallback axis"},
                          {Vec3::Up(), Vec3::Down(), "opposite vertical"},
                          {{1, 1, 0}, {-1, -1, 0}, "opposite diagonal"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Quat q = Quat::FromToRotation(c.from, c.to);
        EXPECT_TRUE(Near(q * c.from.Normalized(), c.to.Normalized()));
        // Any extra spin about the target would still pass the check above, but would make the
        // rotation larger than the angle between the vectors.
        EXPECT_NEAR(Quat::Angle(q, Quat::Identity()), Vec3::Angle(c.from, c.to), 0.1f)
            << "not the shortest rotation";
    }
}

TEST(Quat, SlerpEndpointsAndHalfWay) {
    Quat a = Quat::Euler(0, 10, 0), b = Quat::Euler(0, 130, 0);
    EXPECT_TRUE(SameRotation(Quat::Slerp(a, b, 0), a));
    EXPECT_TRUE(SameRotation(Quat::Slerp(a, b, 1), b));
    EXPECT_TRUE(SameRotation(Quat::Slerp(a, b, 0.5f), Quat::Euler(0, 70, 0)));
    // A quarter of the 120 degree arc from 10 is 40. A normalised linear blend would land near 38,
    // though it agrees with slerp at the half.
    EXPECT_TRUE(SameRotation(Quat::Slerp(a, b, 0.25f), Quat::Euler(0, 40, 0)));
    EXPECT_TRUE(SameRotation(Quat::Slerp(a, b, 2), b)) << "t is clamped";
    // A quaternion and its negative are the same rotation. Without flipping the sign, the blend
    // would go the long way round and reach a yaw of -110 at the half.
    Quat negatedB{-b.x, -b.y, -b.z, -b.w};
    EXPECT_TRUE(SameRotation(Quat::Slerp(a, negatedB, 0.5f), Quat::Euler(0, 70, 0)))
        << "takes the shorter arc";
}

}  // namespace
}  // namespace engine
