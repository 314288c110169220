// Particle effects a component plays: bursts, emission over time, lifetimes, stopping, and their own random
// numbers.
#include <gtest/gtest.h>

#include "platform/core/random.h"
#include "platform/render/particle_system.h"
#include "tests/support/engine_fixture.h"

namespace {

using platform::ParticleSystem;

class ParticleSystemTest : public gripling::test::EngineTest {
protected:
    // The object stands away from the origin, so a test that measures from it notices particles
    // placed without regard to its position. The reference returned is good only while the object
    // lives.
    ParticleSystem& Make() {
        auto& object = engine().CreateObject("Effect");
        object.transform().SetPosition({1, 2, 3});
        return *object.AddComponent<ParticleSystem>().Get();
    }
};

TEST_F(ParticleSystemTest, PlayingBurstsThenParticlesDieAtTheEndOfTheirLives) {
    ParticleSystem& effect = Make();
    effect.burstCount = 12;
    effect.startLifetime = 0.5f;
    effect.startSpeed = 2;
    effect.duration = 0.2f;
    EXPECT_EQ(effect.particleCount(), 0) << "not playing on its own";
    effect.Play();
    EXPECT_EQ(effect.particleCount(), 12);
    // No step has run since Play, so the particles are still where they started, within 0.1 of the
    // object.
    for (const auto& particle : effect.particles()) EXPECT_LE(glm::length(particle.position - platform::Vector3(1, 2, 3)), 0.1f + 1e-4f);
    // Sixty steps make a second, so this is 0.17 s: a third of the 0.5 s lives, with all particles
    // still there to look at.
    Step(10);
    for (const auto& particle : effect.particles())
        EXPECT_NEAR(glm::length(particle.velocity), 2, 1e-4f) << "no gravity by default";
    EXPECT_LT(effect.ColorOf(effect.particles()[0]).a, 1) << "fading as it ages";
    // Now 35 steps have passed, or 0.58 s, beyond both the duration and the lifetime.
    Step(25);
    EXPECT_EQ(effect.particleCount(), 0);
    EXPECT_FALSE(effect.isPlaying());
}

TEST_F(ParticleSystemTest, EmissionFollowsTheRateWhilePlayingAndLoopingRestarts) {
    ParticleSystem& effect = Make();
    // Without a burst, and with lives of 10 s that outlast the test, the count equals the number
    // emitted so far.
    effect.burstCount = 0;
    effect.emissionRate = 30;
    effect.startLifetime = 10;
    effect.duration = 1;
    effect.looping = true;
    effect.Play();
    Step(60);
    EXPECT_NEAR(effect.particleCount(), 30, 1);
    // The duration of 1 s is over, so the second 30 particles come only if the effect has started
    // again.
    Step(60);
    EXPECT_NEAR(effect.particleCount(), 60, 1);
    EXPECT_TRUE(effect.isPlaying());
    effect.Stop();
    // Half a second of emission would have added 15 particles, far outside the tolerance.
    Step(30);
    EXPECT_NEAR(effect.particleCount(), 60, 1) << "stopping lets live particles finish";
    effect.Stop(true);
    EXPECT_EQ(effect.particleCount(), 0);

    effect.maxParticles = 5;
    // Emit works on a stopped effect too, but gives only as many particles as the maximum leaves
    // room for.
    effect.Emit(100);
    EXPECT_EQ(effect.particleCount(), 5);
}

TEST_F(ParticleSystemTest, EffectsUseTheirOwnRandomNumbers) {
    ParticleSystem& first = Make();
    ParticleSystem& second = Make();
    platform::Random::Seed(platform::Random::CurrentSeed());
    const std::uint64_t expected = platform::Random::NextBits();
    // Seeding again rewinds the shared sequence to where the expected value was read. A single
    // number drawn by either effect would move it on.
    platform::Random::Seed(platform::Random::CurrentSeed());
    first.Play();
    second.Play();
    EXPECT_EQ(platform::Random::NextBits(), expected) << "the game's random sequence is untouched";
    // Equal counts are required first, as the loop indexes both lists by the first one's count.
    ASSERT_EQ(first.particleCount(), second.particleCount());
    for (int i = 0; i < first.particleCount(); ++i)
        EXPECT_EQ(first.particles()[static_cast<std::size_t>(i)].velocity, second.particles()[static_cast<std::size_t>(i)].velocity)
            << "the same seed, the same effect";
}

}  // namespace
