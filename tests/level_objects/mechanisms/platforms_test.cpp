// Moving platforms on their own: where each move type is after one, two and three legs, the move point left
// behind in the world, and a second start while under way.
#include <gtest/gtest.h>

#include "level_objects/platforms/platform.h"
#include "platform/core/time.h"
#include "platform/scene/transform.h"
#include "tests/level_objects/level_objects_test.h"

namespace {

using gripling::test::LevelObjectsTest;
using Main::Control::Platform;
using platform::Vector3;

constexpr double kLeg = 2.0;  // seconds a leg, as the fixture sets

class PlatformsTest : public LevelObjectsTest {
protected:
    // Frames until the game time is `seconds` after `start` (the first frame at or after it).
    void RunUntil(double start, double seconds) {
        while (platform::Time::GameTime() < start + seconds - 1e-9) Step();
    }
};

TEST_F(PlatformsTest, EachMoveTypeIsWhereItsLegsTakeIt) {
    struct Case {
        const char* name;
        Vector3 start, movePoint;
        // Where it is after one, two and three legs, and whether it still moves after three.
        Vector3 after[3];
        bool movingAtTheEnd;
    };
    const Case cases[] = {
        {"Once", {-4, 0, 0}, {-4, 3, 0}, {{-4, 3, 0}, {-4, 3, 0}, {-4, 3, 0}}, false},
        {"Yoyo", {0, 0, 0}, {2, 3, 0}, {{2, 3, 0}, {0, 0, 0}, {0, 0, 0}}, false},
        {"Endless", {4, 0, 0}, {3, 4, 0}, {{3, 4, 0}, {4, 0, 0}, {3, 4, 0}}, true},
    };
    Open("PlatformModes");
    Step();
    for (const Case& each : cases) {
        auto& platformObject = Component<Platform>(each.name);
        EXPECT_EQ(platformObject.transform().position(), each.start) << each.name;
        platformObject.Move();
    }
    const double start = platform::Time::GameTime();
    for (int legs = 1; legs <= 3; ++legs) {
        RunUntil(start, kLeg * legs);
        for (const Case& each : cases) {
            SCOPED_TRACE(std::string(each.name) + " after " + std::to_string(legs) + " legs");
            const Vector3 at = Component<Platform>(each.name).transform().position();
            // A tween that ends lands exactly; one that turns round goes on with the rest of its frame.
            const bool ended = !Component<Platform>(each.name).IsMoving();
            EXPECT_NEAR(glm::distance(at, each.after[legs - 1]), 0.0f, ended ? 1e-5f : 0.05f);
        }
    }
    for (const Case& each : cases) EXPECT_EQ(Component<Platform>(each.name).IsMoving(), each.movingAtTheEnd) << each.name;
}

TEST_F(PlatformsTest, TheMovePointStaysInTheWorldWhenThePlatformLeaves) {
    Open("PlatformModes");
    Step();
    auto& yoyo = Component<Platform>("Yoyo");
    platform::Transform* movePoint = yoyo.transform().Find("MovePoint");
    ASSERT_NE(movePoint, nullptr);
    yoyo.Move();
    EXPECT_EQ(movePoint->parent(), nullptr) << "detached when the platform starts";
    StepSeconds(1);
    EXPECT_EQ(movePoint->position(), Vector3(2, 3, 0));
    EXPECT_NE(yoyo.transform().position(), Vector3(0, 0, 0)) << "the platform is on its way";
}

TEST_F(PlatformsTest, ASecondStartWhileUnderWayChangesNothing) {
    Open("PlatformModes");
    Step();
    auto& yoyo = Component<Platform>("Yoyo");
    yoyo.Move();
    const double start = platform::Time::GameTime();
    StepSeconds(1.5);
    yoyo.Move();  // a second button, say: the way there and back keeps its ends and its time
    RunUntil(start, kLeg);
    EXPECT_NEAR(glm::distance(yoyo.transform().position(), Vector3(2, 3, 0)), 0.0f, 0.05f);
    RunUntil(start, 2 * kLeg);
    EXPECT_FALSE(yoyo.IsMoving());
    EXPECT_EQ(yoyo.transform().position(), Vector3(0, 0, 0));
}

}  // namespace
