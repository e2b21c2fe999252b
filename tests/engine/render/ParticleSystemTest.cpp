/*
 * Checks when a particle system counts as playing and how a child system follows its parent. The
 * fixture builds a short trail with a looping burst of sparks beneath it, and the tests play, stop
 * or deactivate the trail and watch both as frames go by.
 */
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "support/EngineFixture.h"

using namespace engine;

namespace {

class ParticleSystemTest : public testing_support::EngineFixture {
protected:
    ParticleSystemTest() {
        trail = scene().Create("Trail")->AddComponent<ParticleSystem>();
        trail->SetDurationSeconds(0.5f);
        trail->SetLifetimeSeconds(0.25f);
        // Passing the trail's transform makes the sparks its child, which is what lets Play and
        // Stop on the trail reach them.
        sparks = scene().Create("Sparks", &trail->transform())->AddComponent<ParticleSystem>();
        sparks->SetBurstCount(12);
        sparks->SetLoop(true);
    }
    ParticleSystem* trail;
    ParticleSystem* sparks;
};

TEST_F(ParticleSystemTest, APlayEndsAfterItsDurationAndLifetimeUnlessItLoops) {
    trail->Play();
    EXPECT_TRUE(sparks->IsPlaying()) << "children play with their parent";
    EXPECT_EQ(sparks->EmittedCount(), 12) << "the burst goes out at the start";
    // The play lasts 0.5 + 0.25 = 0.75 s, or 45 frames at 60 a second. Frames 44 and 46 are
    // tested, so rounding on the exact boundary cannot decide the result.
    engine.RunFrames(44);  // 0.733 s
    EXPECT_TRUE(trail->IsPlaying());
    engine.RunFrames(2);  // 0.767 s
    EXPECT_FALSE(trail->IsPlaying());
    EXPECT_TRUE(sparks->IsPlaying()) << "a looping system plays on";
    trail->Stop();
    EXPECT_FALSE(sparks->IsPlaying());
}

TEST_F(ParticleSystemTest, ChildrenFollowOnlyWhenAskedAndWhileActive) {
    trail->Play(/*withChildren=*/false);
    EXPECT_FALSE(sparks->IsPlaying());
    sparks->gameObject().SetActive(false);
    trail->Play();
    EXPECT_FALSE(sparks->IsPlaying()) << "an inactive child is not played";
    // Reactivating the child does not start it by itself here; the trail is played again before
    // the sparks are expected to run.
    sparks->gameObject().SetActive(true);
    trail->Play();
    EXPECT_TRUE(sparks->IsPlaying());
    trail->gameObject().SetActive(false);  // returned to its pool
    EXPECT_FALSE(trail->IsPlaying());
    EXPECT_FALSE(sparks->IsPlaying());
}

}  // namespace
