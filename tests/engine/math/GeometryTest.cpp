/*
 * Runs tables of rays against a plane and an axis-aligned box and compares the distance to the
 * hit, or its absence. Distances are measured along the normalised ray direction, whatever length
 * the direction was given with.
 */
#include <gtest/gtest.h>

#include "engine/math/Geometry.h"
#include "support/MathExpect.h"

namespace engine {
namespace {

TEST(Plane, RaycastFindsTheCrossingInFrontOnly) {
    struct Case {
        Plane plane;
        Ray ray;
        std::optional<float> expected;
        const char* why;
    };
    // The slanted ray drops 2 while moving 2 along z, so it travels 2 * sqrt(2). A plane is hit
    // from either side, but not by a ray that points away from it.
    const Case cases[] = {
        {Plane(Vec3::Up(), {0, 1, 0}), Ray({0, 5, 0}, Vec3::Down()), 4.0f, "straight down"},
        {Plane(Vec3::Up(), {0, 1, 0}), Ray({0, -3, 0}, Vec3::Down()), std::nullopt, "behind"},
        {Plane(Vec3::Up(), {0, 0, 0}), Ray({0, 2, -2}, {0, -1, 1}), 2.0f * std::sqrt(2.0f),
         "slanted"},
        {Plane(Vec3::Down(), {0, 0, 0}), Ray({0, 2, 0}, Vec3::Down()), 2.0f, "from its back side"},
        {Plane(Vec3::Up(), {0, 0, 0}), Ray({0, 2, 0}, Vec3::Right()), std::nullopt, "parallel"},
        {Plane(Vec3::Forward(), {0, 0, 10}), Ray({3, 4, 0}, Vec3::Forward()), 10.0f, "facing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto hit = c.plane.Raycast(c.ray);
        // A mismatch ends the test here, before an empty optional could be dereferenced.
        ASSERT_EQ(hit.has_value(), c.expected.has_value());
        if (hit) {
            EXPECT_NEAR(*hit, *c.expected, 1e-4f);
        }
    }
}

TEST(Bounds, IntersectRayGivesTheEntryDistance) {
    // Centre and size: the box spans -1 to 1 on each axis, so a ray from z = -5 enters after 4.
    Bounds box({0, 0, 0}, {2, 2, 2});
    struct Case {
        Ray ray;
        std::optional<float> expected;
        const char* why;
    };
    // A start inside gives 0, and sliding along the face x = 1 counts as a hit. The last ray
    // leaves the box's y range at x = -1.5, before it reaches the box's x range at -1.
    const Case cases[] = {
        {Ray({0, 0, -5}, Vec3::Forward()), 4.0f, "face on"},
        {Ray({0, 5, 0}, Vec3::Down()), 4.0f, "from above"},
        {Ray({0, 0, 0}, Vec3::Right()), 0.0f, "from inside"},
        {Ray({0, 0, 5}, Vec3::Forward()), std::nullopt, "box behind"},
        {Ray({2, 0, -5}, Vec3::Forward()), std::nullopt, "parallel, beside"},
        {Ray({1, 0, -5}, Vec3::Forward()), 4.0f, "parallel, grazing a face"},
        {Ray({-3, -3, 0}, {1, 1, 0}), 2.0f * std::sqrt(2.0f), "through a corner edge"},
        {Ray({-3, -0.5f, 0}, {1, 1, 0}), std::nullopt, "past a corner"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto hit = box.IntersectRay(c.ray);
        ASSERT_EQ(hit.has_value(), c.expected.has_value());
        if (hit) {
            EXPECT_NEAR(*hit, *c.expected, 1e-4f);
        }
    }
}

}  // namespace
}  // namespace engine
