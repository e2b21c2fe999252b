#include "engine/gl/FrameDamage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/gl/UiBatch.h"

using namespace engine::gl;

namespace {

struct Box {
    float x0, y0, x1, y1;
};

// Each box is closed on its own; the result is in whole pixels grown by the margin (2 px).
TEST(FrameDamageTest, PlacesFarApartStayApartAndTouchingOnesJoin) {
    struct DamageCase {
        const char* why;
        std::vector<Box> added;
        std::vector<PixelRect> boxes;
    };
    const DamageCase cases[] = {
        {"nothing changed", {}, {}},
        {"two corners stay apart",
         {{10, 10, 20, 20}, {100, 200, 110, 210}},
         {{8, 8, 14, 14}, {98, 198, 14, 14}}},
        {"overlapping boxes join", {{10, 10, 20, 20}, {15, 15, 30, 30}}, {{8, 8, 24, 24}}},
        {"boxes whose margins meet join", {{10, 10, 20, 20}, {24, 10, 30, 20}}, {{8, 8, 24, 14}}},
        {"a join that reaches a third box takes it too",
         {{10, 10, 20, 20}, {60, 10, 70, 20}, {18, 10, 62, 12}},
         {{8, 8, 64, 14}}},
        {"past four boxes the cheapest pair joins",
         {{0, 0, 1, 1}, {100, 0, 101, 1}, {200, 0, 201, 1}, {300, 0, 301, 1}, {310, 0, 311, 1}},
         {{0, 0, 3, 3}, {98, 0, 5, 3}, {198, 0, 5, 3}, {298, 0, 15, 3}}},
        {"boxes that cover half the box round them are that box",
         {{10, 10, 50, 50}, {60, 10, 100, 50}},
         {{8, 8, 94, 44}}},
        {"boxes are clipped to the frame", {{-50, 900, 30, 990}}, {{0, 898, 32, 62}}},
        // 4.2 px apart: the margins do not meet, but both round out to pixel column 34.
        {"boxes whose pixels would overlap join",
         {{10.0f, 10, 32.2f, 30}, {36.4f, 10, 60, 30}},
         {{8, 8, 54, 24}}},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.why);
        FrameDamage damage;
        for (const Box& b : c.added) {
            damage.Add(b.x0, b.y0, b.x1, b.y1);
            damage.Close();
        }
        std::vector<PixelRect> boxes = damage.Boxes(540, 960);
        std::sort(boxes.begin(), boxes.end(),
                  [](const PixelRect& a, const PixelRect& b) { return a.x < b.x; });
        EXPECT_EQ(boxes, c.boxes);
        EXPECT_EQ(damage.Empty(), c.added.empty());
    }
}

TEST(FrameDamageTest, AddsWithoutACloseMakeOneBoxAndAllIsTheWholeFrame) {
    FrameDamage open;
    open.Add(10, 10, 10, 10);
    open.Add(100, 100, 100, 100);
    EXPECT_EQ(open.Boxes(540, 960), (std::vector<PixelRect>{{8, 8, 94, 94}}));
    EXPECT_EQ(open.Box(540, 960), (PixelRect{8, 8, 94, 94}));
    FrameDamage all;
    all.Add(10, 10, 20, 20);
    all.Close();
    all.AddAll();
    EXPECT_EQ(all.Boxes(540, 960), (std::vector<PixelRect>{{0, 0, 540, 960}}));
}

// A box draws only the interface triangles that may reach it; one left out must be unable to
// cover any pixel of the box (pixel centres lie half a pixel inside its edges).
TEST(FrameDamageTest, ABoxLeavesOutOnlyTrianglesThatCannotReachIt) {
    struct ReachCase {
        const char* why;
        float x0, y0, x1, y1;  // the triangle (x0, y0), (x1, y0), (x0, y1)
        bool reaches;
    };
    const PixelRect box{10, 10, 20, 20};  // pixels 10..29 each way
    const ReachCase cases[] = {
        {"inside", 12, 12, 20, 20, true},
        {"across the left edge", 2, 12, 11, 20, true},
        {"half a pixel short of the left edge", 2, 12, 9.5f, 20, true},
        {"two pixels left of it", 0, 12, 8, 20, false},
        {"two pixels above it", 12, 32, 20, 40, false},
        {"two pixels right of it", 32, 12, 40, 20, false},
        {"two pixels below it", 12, 0, 20, 8, false},
        {"round the whole box", -100, -100, 300, 300, true},
    };
    for (const ReachCase& c : cases) {
        SCOPED_TRACE(c.why);
        UiTriangle t{
            {UiBatch::Vertex({c.x0, c.y0}, {}, engine::Color::White(), UiTexture::Sprites),
             UiBatch::Vertex({c.x1, c.y0}, {}, engine::Color::White(), UiTexture::Sprites),
             UiBatch::Vertex({c.x0, c.y1}, {}, engine::Color::White(), UiTexture::Sprites)}};
        EXPECT_EQ(t.Reaches(box), c.reaches);
    }
}

}  // namespace
