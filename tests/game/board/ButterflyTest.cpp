/*
 * Checks the wing beat and the tint of a butterfly made from the board templates. The beat is
 * driven by hand: StartFly queues tweens, the test advances the tween clock to chosen times and
 * reads the wing angles, and StopFly has to freeze them. The tint test makes two butterflies from
 * one template to show that a colour set on one does not leak into the other.
 */
#include "game/board/Butterfly.h"

#include <gtest/gtest.h>

#include "support/MathExpect.h"
#include "tests/game/board/BoardTestSupport.h"

using namespace game;

namespace {

class ButterflyTest : public board_testing::BoardFixture {
protected:
    // The tween list is static and outlives a test, so it is emptied on both sides of each one. A
    // tween left over would otherwise be advanced by the next test's Update.
    ButterflyTest() { engine::Tweens::Clear(); }
    ~ButterflyTest() override { engine::Tweens::Clear(); }
    Butterfly& Make() {
        Butterfly* butterfly = scene().Instantiate(*templates.butterfly);
        butterfly->gameObject().SetActive(true);
        return *butterfly;
    }
    // Maps the engine's angle to a signed one, so that a closed wing reported as 285 reads as -75
    // and can be compared with its mirror at 75.
    static float WingZ(const engine::Transform& wing) {
        float z = wing.LocalEulerAngles().z;
        return z > 180 ? z - 360 : z;
    }
};

TEST_F(ButterflyTest, TheWingsBeatUpAndDownForEverAndStopWhenTold) {
    Butterfly& butterfly = Make();
    butterfly.transform().SetPosition({1, 0, 1});
    butterfly.StartFly({0, 0, -2});
    EXPECT_TRUE(engine::Near(butterfly.transform().Forward(), {0, 0, -1}));
    EXPECT_NEAR(WingZ(*butterfly.wing1), -75, 1e-3f);
    EXPECT_NEAR(WingZ(*butterfly.wing2), 75, 1e-3f);
    struct Sample {
        double at;
        float wing1;
        const char* why;
    };
    // The swing is 150 degrees, from -75 to 75. Halfway up, 75 % gives -75 + 112.5 = 37.5; halfway
    // down, 25 % gives 75 - 37.5 = 37.5, so both samples share a value.
    const Sample samples[] = {
        {0.1, 37.5f, "up with the default out-quadratic ease: 75 % of the way"},
        {0.2, 75, "open"},
        {0.3, 37.5f, "down with in-quadratic: 25 % of the way"},
        {0.4, -75, "closed again"},
        {0.5, 37.5f, "the next beat"},
    };
    double now = 0;
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.why);
        // Update takes a step, not a time, so the sample's absolute time is turned into the
        // difference from the last one.
        engine::Tweens::Update(s.at - now, s.at - now);
        now = s.at;
        EXPECT_NEAR(WingZ(*butterfly.wing1), s.wing1, 0.01f);
        EXPECT_NEAR(WingZ(*butterfly.wing2), -s.wing1, 0.01f) << "the wings mirror each other";
    }
    butterfly.StopFly();
    float stopped = WingZ(*butterfly.wing1);
    engine::Tweens::Update(0.1, 0.1);
    EXPECT_EQ(WingZ(*butterfly.wing1), stopped);
}

TEST_F(ButterflyTest, SetColorTintsBothWingsAndNoOtherButterfly) {
    Butterfly& one = Make();
    Butterfly& other = Make();
    one.SetColor(engine::Color::Hex(0x56B4E9));
    EXPECT_EQ(one.wing1Renderer->SharedMaterial()->color, engine::Color::Hex(0x56B4E9));
    EXPECT_EQ(one.wing2Renderer->SharedMaterial()->color, engine::Color::Hex(0x56B4E9));
    EXPECT_NE(other.wing1Renderer->SharedMaterial()->color, engine::Color::Hex(0x56B4E9));
}

}  // namespace
