/*
 * Checks Mat4 against separate calculations: transforms against quaternion and vector maths,
 * products against plain scalar sums, inverses by a round trip, and projections by where planes
 * and corners land. The transform and inverse tests share the pose and point tables, and the
 * product test builds its matrices from the same poses. Comparisons allow a small tolerance except
 * in the product test, which wants identical bits.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/math/Matrix.h"
#include "support/MathExpect.h"

namespace engine {
namespace {

struct Pose {
    Vec3 t;
    Vec3 euler;
    Vec3 s;
};
// The first pose is the identity. The last two turn about all three axes with unequal scales,
// where swapping scale and rotation changes the result.
const Pose kPoses[] = {{{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
                       {{1, -2, 3}, {0, 90, 0}, {1, 1, 1}},
                       {{5, 0, -1}, {30, 45, 60}, {2, 0.5f, 3}},
                       {{-4, 7, 2}, {-80, 10, 170}, {0.25f, 1, 1}}};
const Vec3 kPoints[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {-3, 2, 5}};

TEST(Mat4, TRSScalesThenRotatesThenTranslates) {
    for (const auto& pose : kPoses) {
        Quat r = Quat::Euler(pose.euler);
        Mat4 trs = Mat4::TRS(pose.t, r, pose.s);
        Mat4 composed = Mat4::Translate(pose.t) * Mat4::Rotate(r) * Mat4::Scale(pose.s);
        for (Vec3 p : kPoints) {
            SCOPED_TRACE(testing::Message() << "pose at " << pose.t << ", point " << p);
            // In the second pose, (1, 0, 0) keeps its length, yaw 90 turns it to (0, 0, -1), and
            // the translation takes it to (1, -2, 2).
            Vec3 expected = pose.t + r * Vec3::Scale(pose.s, p);
            EXPECT_TRUE(Near(trs.MultiplyPoint3x4(p), expected));
            EXPECT_TRUE(Near(composed.MultiplyPoint3x4(p), expected));
            // A vector is a direction, so the translation must drop out.
            EXPECT_TRUE(Near(trs.MultiplyVector(p), r * Vec3::Scale(pose.s, p)));
        }
    }
}

// The simulator's stored games hang on every bit of these products: each element must be the
// scalar sum in its order, ((((0 + a0 b0) + a1 b1) + a2 b2) + a3 b3), and each row of a matrix
// times a vector ((a0 x + a1 y) + a2 z) + a3 w, signed zeros and infinities too.
TEST(Mat4, ProductsRoundAsTheScalarSumsInTheirOrder) {
    // Which NaN an operation passes on is the compiler's choice of operand order, even for the
    // scalar code: a NaN only has to stay a NaN.
    auto same = [](float a, float b) {
        // The byte comparison tells -0.0 from 0.0, which == treats as equal.
        return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b));
    };
    std::vector<Mat4> matrices;
    for (const auto& pose : kPoses)
        matrices.push_back(Mat4::TRS(pose.t, Quat::Euler(pose.euler), pose.s));
    Mat4 odd;
    // Tiny and huge values side by side make the order of additions visible: a small term added to
    // 1e30 vanishes, but survives if the large terms cancel first.
    const float values[] = {-0.0f,    0.0f, 1e-30f,  -3.5f, 1e30f, 7.25f, -0.0f, 0.1f,
                            INFINITY, 0.0f, -1e-20f, 2.0f,  NAN,   -0.0f, 3e-7f, -9.0f};
    for (size_t i = 0; i < 16; ++i) odd.m[i] = values[i];
    matrices.push_back(odd);
    Mat4 negativeZeros = Mat4::Identity();
    // Turns the zeros of the identity negative and leaves the ones alone, so many sums consist of
    // signed zeros.
    for (float& v : negativeZeros.m) v = v == 0 ? -0.0f : v;
    matrices.push_back(negativeZeros);
    for (const Mat4& a : matrices)
        for (const Mat4& b : matrices) {
            const Mat4 product = a * b;
            for (int row = 0; row < 4; ++row)
                for (int column = 0; column < 4; ++column) {
                    // Starting from +0 matters: 0 + -0 is +0, so a product that began with its
                    // first term could return -0 where this sum gives +0.
                    float sum = 0;
                    for (int k = 0; k < 4; ++k) sum += a.At(row, k) * b.At(k, column);
                    EXPECT_TRUE(same(product.At(row, column), sum)) << row << ", " << column;
                }
            // These four are the diagonal, which is the same whether elements are stored by row or
            // by column.
            const Vec4 v{b.m[0], b.m[5], b.m[10], b.m[15]};
            const Vec4 out = a * v;
            const float rows[4] = {out.x, out.y, out.z, out.w};
            for (int row = 0; row < 4; ++row) {
                // There is no leading zero here, unlike in the matrix product, so a row whose
                // terms are all -0 must stay -0.
                float expected = a.At(row, 0) * v.x + a.At(row, 1) * v.y + a.At(row, 2) * v.z +
                                 a.At(row, 3) * v.w;
                EXPECT_TRUE(same(rows[row], expected)) << row;
            }
        }
}

TEST(Mat4, InverseUndoesTheTransform) {
    for (const auto& pose : kPoses) {
        Mat4 trs = Mat4::TRS(pose.t, Quat::Euler(pose.euler), pose.s);
        Mat4 product = trs * trs.Inverse();
        for (int i = 0; i < 16; ++i) EXPECT_NEAR(product.m[i], Mat4::Identity().m[i], 1e-5f);
        for (Vec3 p : kPoints)
            EXPECT_TRUE(Near(trs.Inverse().MultiplyPoint3x4(trs.MultiplyPoint3x4(p)), p));
    }
    Mat4 projection = Mat4::Perspective(60, 0.5625f, 0.3f, 1000);
    Vec3 ndc{0.2f, -0.7f, 0.5f};
    // MultiplyPoint is needed because a perspective projection divides by depth. The tolerance is
    // looser since the far plane lies over 3000 times as far as the near one, which magnifies
    // rounding.
    EXPECT_TRUE(
        Near(projection.MultiplyPoint(projection.Inverse().MultiplyPoint(ndc)), ndc, 1e-3f));
}

TEST(Mat4, ProjectionsMapTheNearAndFarPlanesToMinusAndPlusOne) {
    struct Case {
        Mat4 projection;
        float nearPlane, farPlane;
        Vec2 halfExtentAtDepth1;  // of the view volume's cross-section one unit ahead
        bool perspective;
        const char* why;
    };
    // A vertical view of 60 degrees reaches 30 degrees above its axis, so one unit ahead the top
    // edge is at tan 30 and the right edge at the aspect ratio times that.
    float tan30 = std::tan(30 * Deg2Rad);
    const Case cases[] = {
        {Mat4::Perspective(60, 0.5f, 0.3f, 1000),
         0.3f,
         1000,
         {0.5f * tan30, tan30},
         true,
         "portrait perspective"},
        {Mat4::Perspective(90, 2, 1, 10), 1, 10, {2, 1}, true, "wide perspective"},
        {Mat4::Orthographic(5, 0.5f, 0.3f, 100), 0.3f, 100, {2.5f, 5}, false, "orthographic"},
        {Mat4::Orthographic(2, 1, -10, 10), -10, 10, {2, 2}, false, "orthographic around 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_NEAR(c.projection.MultiplyPoint({0, 0, c.nearPlane}).z, -1, 1e-4f);
        EXPECT_NEAR(c.projection.MultiplyPoint({0, 0, c.farPlane}).z, 1, 1e-3f);
        float depth = (c.nearPlane + c.farPlane) * 0.5f;
        // A perspective cross-section grows with depth, an orthographic one does not. The wide
        // case with planes at 1 and 10 has depth 5.5, so its corner is (11, 5.5, 5.5), which must
        // land on (1, 1).
        float spread = c.perspective ? depth : 1;
        Vec3 corner{c.halfExtentAtDepth1.x * spread, c.halfExtentAtDepth1.y * spread, depth};
        Vec3 ndc = c.projection.MultiplyPoint(corner);
        EXPECT_NEAR(ndc.x, 1, 1e-4f) << "right edge";
        EXPECT_NEAR(ndc.y, 1, 1e-4f) << "top edge";
    }
}

}  // namespace
}  // namespace engine
