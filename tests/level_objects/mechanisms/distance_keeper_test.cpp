// The distance keeper: a ball closer to its anchor than minDistance is pushed straight away from it with a
// force of `force` every frame until the gap reaches minDistance; a ball at or beyond it, on top of it, or
// with a force that would pull, is never moved.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/time.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/transform.h"
#include "tests/level_objects/level_objects_test.h"

namespace {

using gripling::test::LevelObjectsTest;
using platform::Vector3;

constexpr float kForce = 0.5f;        // the keeper's default
constexpr float kMinDistance = 0.5f;  // the keeper's default
constexpr float kMass = 2.0f;         // the fixture's balls
constexpr float kStep = 1.0f / 60.0f;  // one physics step a frame in these tests

class DistanceKeeperTest : public LevelObjectsTest {
protected:
    void Start() {
        if (HasEngine()) StopEngine();
        Open("Keepers");
        platform::Time::SetFixedDeltaTime(kStep);
    }
    platform::Rigidbody& Ball(const std::string& name) { return Component<platform::Rigidbody>(name); }
    float Gap(const std::string& name) {
        return glm::distance(Named(name).transform().position(), Named(name + " Anchor").transform().position());
    }
};

TEST_F(DistanceKeeperTest, ABallTooCloseIsPushedStraightAwayUntilTheGapIsReached) {
    struct Case {
        const char* name;
        Vector3 away;  // from the anchor to the ball, unit
    };
    const float diagonal = 1.0f / std::sqrt(2.0f);
    for (const Case& each : {Case{"Near", {1, 0, 0}}, Case{"Diagonal", {-diagonal, -diagonal, 0}}}) {
        SCOPED_TRACE(each.name);
        Start();
        platform::Rigidbody& ball = Ball(each.name);
        Step(2);  // the keeper takes its body on its first frame
        int pushedFrames = 0;
        while (Gap(each.name) < kMinDistance && pushedFrames < 600) {
            const Vector3 before = ball.velocity();
            Step();
            // One step of a force of 0.5 on a mass of 2: a = F / m for 1/60 s, along the line from the anchor.
            const Vector3 change = ball.velocity() - before;
            EXPECT_NEAR(glm::distance(change, each.away * (kForce / kMass * kStep)), 0.0f, 1e-6f)
                << "frame " << pushedFrames;
            ++pushedFrames;
        }
        EXPECT_GT(pushedFrames, 10);
        EXPECT_LT(pushedFrames, 600);
        // Out of range now: one more step may still carry the last frame's push, then the speed holds.
        Step();
        const Vector3 coasting = ball.velocity();
        Step(30);
        EXPECT_NEAR(glm::distance(ball.velocity(), coasting), 0.0f, 1e-6f);
        EXPECT_GT(glm::dot(ball.velocity(), each.away), 0.0f) << "still moving away";
    }
}

TEST_F(DistanceKeeperTest, NothingIsPushedAtTheGapOnTopOfTheAnchorOrWithAForceThatWouldPull) {
    Start();
    for (const char* name : {"Far", "Coincident", "Negative"}) {
        SCOPED_TRACE(name);
        const Vector3 start = Named(name).transform().position();
        Step(120);
        EXPECT_EQ(Ball(name).velocity(), Vector3(0.0f));
        EXPECT_EQ(Named(name).transform().position(), start);
    }
}

}  // namespace
