/*
 * Checks how a RectTransform turns anchors, pivot, anchored position and size delta into a box on
 * the screen, and how that box reacts when a parent, pivot, transform or screen changes. The
 * fixture gives each test a canvas and a centred panel; tests hang children on them, change
 * something and compare corners with numbers worked out by hand. The later tests set the same
 * geometry against the hit test, the draw-order walk and the canvas scaling. A changed panel size
 * or canvas scale in the fixture would invalidate most expected numbers.
 */
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiDrawOrder.h"

#include "support/UiFixture.h"

using namespace engine;
using testing_support::Layout;

namespace {

// Compares each axis on its own, within a thousandth of a unit, so a failure names the axis that
// is off along with the label.
void ExpectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

// The element's lower-left and upper-right corners on the screen.
std::pair<Vec2, Vec2> ScreenBox(const RectTransform& rect) {
    // The corners run lower left, upper left, upper right, lower right, so 0 and 2 are opposite.
    // They bound the element only while it is not rotated.
    auto corners = rect.WorldCorners();
    return {Vec2(corners[0]), Vec2(corners[2])};
}

// A 400x200 panel centred on a 1080x1920 canvas at scale 1: it covers (340, 860)-(740, 1060).
class RectTransformTest : public testing_support::UiFixture {
protected:
    RectTransformTest() {
        canvas = MakeCanvas();
        panel = MakeRect("Panel", canvas->transform(), {.sizeDelta = {400, 200}});
    }
    Canvas* canvas;
    RectTransform* panel;
};

TEST_F(RectTransformTest, LaysOutInsideTheParentWithPointAndStretchAnchors) {
    struct Case {
        Layout layout;
        Vec2 min, max;
        const char* why;
    };
    // Positional layouts give anchor min, anchor max, pivot, anchored position and size delta. The
    // size is the anchor span times the parent's size plus the delta; the pivot sits at the same
    // fraction between the anchors, moved by the anchored position. With the corner pivot and
    // delta (-20, -20) the size is 380x180 and the pivot lands on (340, 860) + (10, 10), which
    // gives (350, 870)-(730, 1050).
    const Case cases[] = {
        {{.sizeDelta = {100, 50}}, {490, 935}, {590, 985}, "centred point anchor"},
        {{{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}},
         {350, 880},
         {450, 930},
         "lower-left anchor and pivot, offset inwards"},
        {{{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}},
         {630, 1000},
         {730, 1050},
         "upper-right anchor and pivot, offset inwards"},
        {{{1, 1}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {100, 50}},
         {690, 1035},
         {790, 1085},
         "centred pivot on the corner: the element overhangs"},
        {{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
         {340, 860},
         {740, 1060},
         "stretched, no size delta: fills the parent"},
        {{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}},
         {350, 880},
         {730, 1040},
         "stretched with a negative size delta: inset on every side"},
        {{{0, 0}, {1, 1}, {0, 0}, {10, 10}, {-20, -20}},
         {350, 870},
         {730, 1050},
         "stretched with a corner pivot: the position moves the pivot"},
        {{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 30}},
         {340, 1030},
         {740, 1060},
         "a bar stretched along the top edge"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        RectTransform* child = MakeRect("Child", panel->transform(), c.layout);
        auto [min, max] = ScreenBox(*child);
        ExpectNear(min, c.min, "lower left");
        ExpectNear(max, c.max, "upper right");
        // Layout must not rewrite its own inputs: the position reads back as given, while the size
        // is the resolved one, not the size delta.
        ExpectNear(child->AnchoredPosition(), c.layout.anchoredPosition, "anchored position");
        ExpectNear(child->Size(), c.max - c.min, "size");
    }
}

TEST_F(RectTransformTest, ChildrenKeepTheirAnchoredPositionsWhenTheParentChanges) {
    // The three children cover a point anchor, a stretch and a grandchild, whose place depends on
    // its parent having been laid out again first.
    RectTransform* corner =
        MakeRect("Corner", panel->transform(), {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}});
    RectTransform* fill =
        MakeRect("Fill", panel->transform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}});
    RectTransform* inFill =
        MakeRect("InFill", fill->transform(), {{0, 0}, {0, 0}, {0, 0}, {5, 5}, {10, 10}});

    // The panel grows about its centred pivot, so all four edges move. The fill becomes 600 - 20
    // by 300 - 20, still centred, hence (250, 820)-(830, 1100).
    panel->SetSizeDelta({600, 300});  // now (240, 810)-(840, 1110)
    ExpectNear(ScreenBox(*corner).second, {830, 1100}, "corner child follows the corner");
    ExpectNear(ScreenBox(*fill).first, {250, 820}, "stretched child grows");
    ExpectNear(ScreenBox(*fill).second, {830, 1100}, "stretched child grows");
    ExpectNear(ScreenBox(*inFill).first, {255, 825}, "grandchild follows its parent's corner");

    // The anchored position places the pivot, so a new pivot shifts the rect around a fixed point.
    // The panel now ends at (1140, 1260), and the corner child 10 units inside it at (1130, 1250).
    panel->SetPivot({0, 0});  // the panel's rect now starts at its pivot, (540, 960)
    ExpectNear(ScreenBox(*panel).first, {540, 960}, "pivot change keeps the anchored position");
    ExpectNear(ScreenBox(*corner).second, {1130, 1250}, "children move with the rect");
    ExpectNear(corner->AnchoredPosition(), {-10, -10}, "child's anchored position unchanged");
}

// A toast stretched over its parent with a size delta slides by moving its pivot only.
TEST_F(RectTransformTest, MovingThePivotSlidesAStretchedRect) {
    // The toast is 200 + 165 = 365 high. Its pivot is a fraction both of its own height and of the
    // span between the anchors, so the lower edge lies at 860 - pivot * 165: 1025 for a pivot of
    // -1.
    RectTransform* toast =
        MakeRect("Toast", panel->transform(), {{0, 0}, {1, 1}, {0.5f, -1}, {0, 0}, {165, 165}});
    EXPECT_NEAR(ScreenBox(*toast).first.y, 1025, 1e-3f);
    EXPECT_NEAR(ScreenBox(*toast).second.y, 1390, 1e-3f);
    // A pivot of 1 puts the lower edge at 860 - 165 = 695 and the top level with the panel's top
    // at 1060. With no size delta the pivot would move nothing.
    toast->SetPivot({0.5f, 1});
    EXPECT_NEAR(ScreenBox(*toast).first.y, 695, 1e-3f);
    EXPECT_NEAR(ScreenBox(*toast).second.y, 1060, 1e-3f);
}

TEST_F(RectTransformTest, TheTransformIsTheSourceOfTruthForPosition) {
    RectTransform* icon =
        MakeRect("Icon", panel->transform(), {{0, 0}, {0, 0}, {0.5f, 0.5f}, {50, 50}, {40, 40}});
    // A tween of the world position moves the element and so its anchored position.
    icon->transform().SetPosition({400, 900, 0});
    // The anchor is the panel's lower-left corner, so the position is (400, 900) - (340, 860).
    ExpectNear(icon->AnchoredPosition(), {60, 40}, "anchored position follows the transform");
    ExpectNear(icon->ScreenPosition(), {400, 900}, "screen position is the world position");
    // Writing the anchored position moves the transform, keeping its depth.
    icon->transform().SetLocalPosition({0, 0, 7});
    // Anchored (100, 20) is (440, 880) on the screen. The local position counts from the panel's
    // pivot at (540, 960) instead, hence (-100, -80), and z stays 7.
    icon->SetAnchoredPosition({100, 20});
    EXPECT_EQ(icon->transform().LocalPosition(), (Vec3{-100, -80, 7}));
}

TEST_F(RectTransformTest, ReparentingKeepsTheScreenPlaceAndTheChildrensAnchors) {
    RectTransform* other =
        MakeRect("Other", canvas->transform(), {{0, 1}, {0, 1}, {0, 1}, {0, 0}, {300, 300}});
    RectTransform* display = MakeRect("Display", panel->transform(),
                                      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -100}});
    RectTransform* icon = MakeRect("Icon", display->transform(),
                                   {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-5, 0}, {20, 20}});
    // Taken before the move, when the display is 300x100 and centred on the panel.
    Vec3 before = display->transform().Position();

    display->SetParent(&other->transform());
    EXPECT_EQ(display->transform().Position(), before);
    // The position is kept but the size is not: the anchors now span the 300x300 parent, less 100
    // on each axis.
    ExpectNear(display->Size(), {200, 200}, "stretched: sized by the new parent");
    ExpectNear(icon->AnchoredPosition(), {-5, 0}, "child keeps its anchored position");
    // The icon hangs on the right edge, 100 from the centre of the resized display, and 5 inwards:
    // 95. With the old width of 300 it would be 145.
    ExpectNear(icon->ScreenPosition(), {before.x + 95, before.y}, "child on the right edge");
}

TEST_F(RectTransformTest, OffsetsMoveOneCornerEach) {
    RectTransform* child = MakeRect("Child", panel->transform(), {.sizeDelta = {10, 10}});
    // Stretching first makes the offsets distances from the panel's own corners, the minimum from
    // the lower left and the maximum from the upper right, so inset values of the maximum are
    // negative.
    child->StretchToParent();
    child->SetOffsetMin({10, 20});
    child->SetOffsetMax({-30, -40});
    auto [min, max] = ScreenBox(*child);
    ExpectNear(min, {350, 880}, "lower left");
    ExpectNear(max, {710, 1020}, "upper right");
    // Read after the maximum was set, which shows that moving one corner leaves the other alone.
    ExpectNear(child->OffsetMin(), {10, 20}, "offset min reads back");
}

TEST_F(RectTransformTest, HitTestFollowsScaleAndRotation) {
    RectTransform* square = MakeRect("Square", canvas->transform(), {});  // 100x100 at centre
    struct Case {
        Vec3 euler, scale;
        Vec2 offset;
        bool inside;
        const char* why;
    };
    // Offsets are screen units from the square's centre. Turned by 45 degrees, the square covers
    // the points where |x| + |y| is at most 50 * sqrt(2), about 70.7: (45, 45) sums to 90 and is
    // outside, (65, 0) is inside. The last two cases flatten the square to a point and to a line,
    // so even its own centre must miss.
    const Case cases[] = {
        {{0, 0, 0}, {1, 1, 1}, {45, 45}, true, "inside the square"},
        {{0, 0, 0}, {1, 1, 1}, {55, 0}, false, "beside the square"},
        {{0, 0, 45}, {1, 1, 1}, {45, 45}, false, "the corner region of a diamond"},
        {{0, 0, 45}, {1, 1, 1}, {65, 0}, true, "a diamond's tip reaches 70.7"},
        {{0, 0, 0}, {2, 2, 1}, {90, 0}, true, "scaled up"},
        {{0, 0, 0}, {0, 0, 0}, {0, 0}, false, "scaled to zero covers nothing"},
        {{90, 0, 0}, {1, 1, 1}, {0, 0}, false, "turned edge-on covers nothing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // One square serves all cases, so each sets both rotation and scale and nothing carries
        // over.
        square->transform().SetLocalEulerAngles(c.euler);
        square->transform().SetLocalScale(c.scale);
        EXPECT_EQ(square->ContainsScreenPoint(Vec2{540, 960} + c.offset), c.inside);
    }
}

// The renderer draws from the draw-order walk, which works rects and matrices out on its way
// down; they must put every graphic where its RectTransform says it is.
TEST_F(RectTransformTest, TheDrawWalkPlacesGraphicsWhereTheirRectsAre) {
    // A rotation with an uneven scale makes mistakes in the order of matrix products visible; an
    // unrotated, evenly scaled panel could hide them.
    panel->transform().SetLocalEulerAngles({0, 0, 30});
    panel->transform().SetLocalScale({1.5f, 0.5f, 1});
    GameObject* plain = scene().Create("Plain", &panel->transform());  // no rect of its own
    plain->transform().SetLocalPosition({30, -20, 0});
    RectTransform* bar =
        MakeRect("Bar", panel->transform(), {{0, 1}, {1, 1}, {0.5f, 1}, {0, -5}, {-40, 30}});
    RectTransform* inBar =
        MakeRect("InBar", bar->transform(), {{0, 0}, {1, 1}, {0, 0}, {3, 4}, {-10, -10}});
    RectTransform* inPlain =
        MakeRect("InPlain", plain->transform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {5, 5}, {60, 20}});
    // The plain object gets no image: the walk must pass through it to reach its child but not
    // report it.
    for (RectTransform* r : {panel, bar, inBar, inPlain}) r->gameObject().AddComponent<Image>();
    int seen = 0;
    ForEachGraphicInDrawOrder([&](const GraphicInDrawOrder& g) {
        SCOPED_TRACE(g.graphic.gameObject().Name());
        ++seen;
        const Rect& r = g.rect;
        auto expected = g.graphic.GetRectTransform().WorldCorners();
        // Same order as WorldCorners, since the loop compares by index. The rect is in the
        // graphic's local space and needs the matrix to reach the world.
        const Vec3 corners[] = {{r.x, r.y, 0},
                                {r.x, r.y + r.height, 0},
                                {r.x + r.width, r.y + r.height, 0},
                                {r.x + r.width, r.y, 0}};
        for (int i = 0; i < 4; ++i) {
            Vec3 actual = g.localToWorld.MultiplyPoint3x4(corners[i]);
            EXPECT_NEAR(actual.x, expected[i].x, 1e-2f) << "corner " << i;
            EXPECT_NEAR(actual.y, expected[i].y, 1e-2f) << "corner " << i;
        }
    });
    // The checks sit inside the callback, so a walk that visited nothing would otherwise pass.
    EXPECT_EQ(seen, 4);
}

TEST_F(RectTransformTest, CanvasFitsTheReferenceResolutionToTheScreen) {
    // 20 units in from the canvas's upper-right corner, 100x100.
    RectTransform* badge =
        MakeRect("Badge", canvas->transform(), {{1, 1}, {1, 1}, {1, 1}, {-20, -20}, {100, 100}});
    struct Case {
        Vec2 screen;
        float match;
        float scale;
        const char* why;
    };
    // The scale is the screen's width over 1080 at match 0 and its height over 1920 at match 1.
    // Halfway, 1440 / 1080 = 1.3333 and 1920 / 1920 = 1 give sqrt(1.3333) = 1.1547.
    const Case cases[] = {
        {{1080, 1920}, 0, 1, "the reference screen"},
        {{540, 960}, 0, 0.5f, "half size"},
        {{1080, 2400}, 0, 1, "taller, matching width"},
        {{1080, 2400}, 1, 1.25f, "taller, matching height"},
        {{1440, 1920}, 0.5f, 1.1547005f, "wider, halfway: the geometric mean"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        canvas->SetMatchWidthOrHeight(c.match);
        Screen::SetSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
        engine.RunFrame();  // the canvas notices the new screen
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-5f);
        ExpectNear(canvas->Size(), c.screen / c.scale, "canvas size in canvas units");
        ExpectNear(ScreenBox(*canvas->GetComponent<RectTransform>()).second, c.screen,
                   "the canvas covers the screen");
        // Insets and sizes scale alike: at 1.25 on 1080x2400 the badge ends 25 pixels from each
        // edge, at (1055, 2375), and is 125 pixels wide.
        ExpectNear(ScreenBox(*badge).second, c.screen - Vec2{20, 20} * c.scale, "badge corner");
        ExpectNear(ScreenBox(*badge).second - ScreenBox(*badge).first, Vec2{100, 100} * c.scale,
                   "badge size on the screen");
    }
}

}  // namespace
