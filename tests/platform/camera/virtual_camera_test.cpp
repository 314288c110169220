#include "platform/camera/virtual_camera.h"

#include <gtest/gtest.h>

#include "platform/camera/camera_brain.h"
#include "platform/scene/engine.h"
#include "platform/scene/transform.h"
#include "tests/support/engine_fixture.h"

namespace {

using platform::Vector3;
using platform::VirtualCamera;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class VirtualCameraTest : public gripling::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        StartEngine(FixturePath("fixtures/rigs"));
        LoadScene("Rigs");
        camera = &Find("Main Camera");
        brain = camera->GetComponent<platform::CameraBrain>();
        body = &Find("Body").transform();
    }
    platform::GameObject& Find(const char* name) { return *engine().ActiveScene().FindRoot(name); }
    platform::Ref<VirtualCamera> Rig(const char* name) { return Find(name).GetComponent<VirtualCamera>(); }
    std::string ShownRig() const {
        auto shown = brain->ActiveVirtualCamera();
        return shown ? shown->gameObject().Name() : "none";
    }

    platform::GameObject* camera = nullptr;
    platform::Ref<platform::CameraBrain> brain;
    platform::Transform* body = nullptr;
};

TEST_F(VirtualCameraTest, HighestPriorityThenLatestActivatedRigIsLive) {
    struct Move {
        const char* rig;
        bool active;
        const char* live;
    };
    const Move moves[] = {
        {"Player", true, "Player"},    // same priority as Default, activated later
        {"Default", false, "Player"},
        {"Default", true, "Default"},  // activated again: now the latest
        {"Boss", true, "Boss"},        // higher priority
        {"Player", false, "Boss"},
        {"Player", true, "Boss"},      // latest, but lower priority
        {"Boss", false, "Player"},
        {"Player", false, "Default"},
        {"Default", false, "none"},
    };
    Step(1);
    EXPECT_EQ(ShownRig(), "Default");
    for (const Move& move : moves) {
        SCOPED_TRACE(std::string(move.rig) + (move.active ? " on" : " off"));
        Find(move.rig).SetActive(move.active);
        Step(1);
        EXPECT_EQ(ShownRig(), move.live);
        if (std::string(move.live) != "none") {
            EXPECT_TRUE(Rig(move.live)->IsLive());
        }
    }
    // With nothing live the camera stays where it was.
    const Vector3 stayed = camera->transform().position();
    Step(10);
    EXPECT_EQ(camera->transform().position(), stayed);
}

TEST_F(VirtualCameraTest, FirstRigIsACutLaterChangesBlendOverTheBlendTime) {
    Step(1);
    EXPECT_EQ(camera->transform().position(), Vector3(0, 0, -10));
    EXPECT_FALSE(brain->IsBlending());

    Find("Player").SetActive(true);
    Step(1);  // the switch frame: still where Default is
    EXPECT_TRUE(brain->IsBlending());
    ExpectNear(camera->transform().position(), Vector3(0, 0, -10));
    Step(30);  // half the blend: eased in and out, so halfway
    ExpectNear(camera->transform().position(), Vector3(2, 1.5f, -11));
    Step(30);
    EXPECT_FALSE(brain->IsBlending());
    ExpectNear(camera->transform().position(), Vector3(4, 3, -12));
}

TEST_F(VirtualCameraTest, FollowTracksTheTargetUntilCleared) {
    brain->SetDefaultBlend(0);
    auto player = Rig("Player");
    Find("Player").SetActive(true);
    Step(1);
    ExpectNear(camera->transform().position(), Vector3(4, 3, -12));
    body->SetPosition(Vector3(10, 2, 0));
    Step(1);
    ExpectNear(camera->transform().position(), Vector3(10, 3, -12));

    player->SetFollowDamping(0.5f);
    body->SetPosition(Vector3(20, 2, 0));
    Step(30);  // half a second: 1 - e^-1 of the gap
    ExpectNear(camera->transform().position(), Vector3(10 + 10 * (1 - std::exp(-1.0f)), 3, -12), 1e-2f);

    player->SetFollow(nullptr);
    const Vector3 released = camera->transform().position();
    body->SetPosition(Vector3(-30, 0, 0));
    Step(30);
    EXPECT_EQ(camera->transform().position(), released);
}

TEST_F(VirtualCameraTest, FollowOnChosenAxesKeepsTheRigsOwnPlaceOnTheOthers) {
    brain->SetDefaultBlend(0);
    Find("Climber").SetActive(true);
    Step(1);
    ExpectNear(camera->transform().position(), Vector3(3, 3, -20));  // y of the body plus 1; x and z its own
    body->SetPosition(Vector3(-7, 12, 4));
    Step(1);
    ExpectNear(camera->transform().position(), Vector3(3, 13, -20));
}

TEST_F(VirtualCameraTest, LookAtTurnsTheRigTowardItsTarget) {
    brain->SetDefaultBlend(0);
    Find("Boss").SetActive(true);
    Step(1);
    const Vector3 toBody = glm::normalize(body->position() - Vector3(0, 20, -20));
    ExpectNear(camera->transform().forward(), toBody);
    ExpectNear(camera->transform().position(), Vector3(0, 20, -20));  // no follow target: the rig stays put
    EXPECT_GT(camera->transform().up().y, 0.0f);
}

TEST_F(VirtualCameraTest, ADestroyedRigIsNoLongerLive) {
    Find("Player").SetActive(true);
    Step(1);
    engine().Destroy(Find("Player"));
    Step(1);
    EXPECT_EQ(ShownRig(), "Default");
}

}  // namespace
