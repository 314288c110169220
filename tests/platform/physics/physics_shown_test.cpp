// Bodies and ropes drawn between their last two physics states: 50 Hz steps under 60 Hz frames repeat a state
// every sixth frame; drawn blended, a body moving at a constant speed advances evenly every frame, always on
// the segment between the states it blends, and the simulation is left bit for bit as it was.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/scene/engine_systems.h"
#include "tests/platform/physics/physics_fixture.h"

namespace {

using gripling::test::PhysicsTest;
using platform::Vector3;

class PhysicsShownTest : public PhysicsTest {
protected:
    // Where `object` is drawn this frame, and the drawn points of `rope`.
    Vector3 Shown(platform::GameObject& object, platform::Rope* rope = nullptr, std::vector<Vector3>* points = nullptr) {
        const platform::BetweenStepsScope between(*engine().Systems().physics, engine().FixedStepBlend());
        if (rope) rope->GetRopePoints(*points);
        return object.transform().position();
    }
};

TEST_F(PhysicsShownTest, ABodyAtConstantSpeedIsDrawnAdvancingEvenlyEveryFrame) {
    auto& ball = Ball("Ball", Vector3(0, 0, 0), 0.5f, 1.0f);
    BodyOf(ball).SetUseGravity(false);
    BodyOf(ball).SetVelocity(Vector3(3, 0, 0));  // 0.06 a step, 0.05 a frame
    Step(3);
    float lastSimulated = ball.transform().position().x;
    float lastShown = Shown(ball).x;
    int repeated = 0;
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        const float simulated = ball.transform().position().x;
        repeated += simulated == lastSimulated;
        const float shown = Shown(ball).x;
        // The latest step began 0.06 before where it ended; the blend tells how far between the two it is drawn.
        const float blend = engine().FixedStepBlend();
        EXPECT_NEAR(shown, simulated - 0.06f + 0.06f * blend, 1e-4f) << "frame " << frame;
        EXPECT_NEAR(shown - lastShown, 3.0f / 60.0f, 1e-4f) << "frame " << frame << ": an even step every frame";
        lastSimulated = simulated;
        lastShown = shown;
    }
    EXPECT_EQ(repeated, 10) << "the simulation itself repeats every sixth frame";
}

TEST_F(PhysicsShownTest, DrawingBetweenStepsLeavesTheSimulationBitForBit) {
    // A body on a rope from a kinematic limb that sweeps about, swinging into a floor: contacts, a rope and a
    // moving limb, run once drawn between steps every frame and once never drawn.
    auto run = [this](bool drawn) {
        StartEngine(GameContentPath());
        Box("Floor", Vector3(0, -0.5f, 0), Vector3(20, 1, 4), /*layer=*/10);
        auto& limb = Ball("Limb", Vector3(0, 4, 0), 0.25f, 0.3f, /*kinematic=*/true, /*layer=*/8);
        auto& body = Ball("Body", Vector3(1, 2, 0), 0.5f, 1.0f, false, /*layer=*/8);
        BodyOf(body).SetConstraints(platform::RigidbodyConstraints::FreezePositionZ);
        auto rope = Tie(limb, body, 2.5f);
        std::vector<Vector3> points;
        for (int frame = 0; frame < 240; ++frame) {
            BodyOf(limb).MovePosition(Vector3(3 * std::sin(0.05f * static_cast<float>(frame)), 4, 0));
            Step();
            if (drawn) Shown(body, rope.Get(), &points);
        }
        std::vector<float> state;
        for (auto* object : {&limb, &body}) {
            const Vector3 at = object->transform().position();
            const Vector3 local = object->transform().localPosition();
            const Vector3 speed = BodyOf(*object).velocity();
            state.insert(state.end(), {at.x, at.y, at.z, local.x, local.y, speed.x, speed.y});
        }
        for (const Vector3& point : rope->Points()) state.insert(state.end(), {point.x, point.y, point.z});
        StopEngine();
        return state;
    };
    const auto plain = run(false);
    const auto drawn = run(true);
    ASSERT_EQ(plain.size(), drawn.size());
    EXPECT_EQ(std::memcmp(plain.data(), drawn.data(), plain.size() * sizeof(float)), 0);
}

TEST_F(PhysicsShownTest, RopePointsAreDrawnBetweenTheirLastTwoStates) {
    auto& limb = Ball("Limb", Vector3(0, 4, 0), 0.25f, 0.3f, /*kinematic=*/true, /*layer=*/8);
    auto& body = Ball("Body", Vector3(0, 2, 0), 0.5f, 1.0f, false, /*layer=*/8);
    BodyOf(body).SetUseGravity(false);
    auto rope = Tie(limb, body, 2.0f);
    std::vector<Vector3> before, points;
    for (int frame = 0; frame < 30; ++frame) {
        BodyOf(limb).MovePosition(Vector3(0.1f * static_cast<float>(frame), 4, 0));
        before = rope->Points();
        Step();
        const Vector3 drawnLimb = Shown(limb, rope.Get(), &points);
        ASSERT_EQ(points.size(), rope->Points().size());
        if (points.empty()) continue;  // not in a world before the first physics step
        // The drawn rope starts where the limb is drawn, not where the simulation left it.
        EXPECT_NEAR(glm::distance(points.front(), drawnLimb), 0.0f, 1e-4f) << "frame " << frame;
        if (before.size() != points.size() || before == rope->Points()) continue;  // no step this frame
        const float blend = engine().FixedStepBlend();
        for (std::size_t i = 0; i < points.size(); ++i)
            EXPECT_NEAR(glm::distance(points[i], before[i] + (rope->Points()[i] - before[i]) * blend), 0.0f, 1e-4f);
    }
}

}  // namespace
