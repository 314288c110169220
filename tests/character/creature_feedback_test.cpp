// The looks that answer a tap, through the engine in the sandbox: a marker where the screen was tapped, the
// head turning toward the tap and back, a puff and a squash where the limb grips; removed and restored after
// their time, and never felt by physics (the same run without them moves every part bit for bit alike).
#include <gtest/gtest.h>

#include <cstring>

#include "character/creature_feedback.h"
#include "platform/animation/animator.h"
#include "platform/render/camera.h"
#include "platform/scene/transform.h"
#include "tests/character/creature_test.h"

namespace {

using gripling::test::CreatureTest;
using platform::Vector3;

class CreatureFeedbackTest : public CreatureTest {
protected:
    void LoadSandbox() {
        StartEngine(GameContentPath(), 1);
        m_Pointer = &platform::UseScriptedPointer();
        LoadScene("Sandbox");
        StepSeconds(2);
    }
    std::vector<platform::GameObject*> Named(const std::string& name) {
        std::vector<platform::GameObject*> found;
        for (const auto& object : engine().ActiveScene().Objects())
            if (object->Name() == name && !object->IsDestroying()) found.push_back(object.get());
        return found;
    }
    platform::Transform& HeadLooks() {
        auto animator = root().CharacterHead()->gameObject().GetComponentInChildren<platform::Animator>();
        return animator->transform();
    }
    platform::Transform& HandLooks() { return *leg(0).transform().children().front(); }
};

TEST_F(CreatureFeedbackTest, ATapShowsAMarkerTurnsTheHeadAndTheGripPuffsAndSquashes) {
    LoadSandbox();
    const platform::Quaternion headBefore = HeadLooks().localRotation();
    const Vector3 handScale = HandLooks().localScale();
    const platform::Quaternion handRotation = HandLooks().localRotation();
    const Vector3 tapped = mover().Position() + Vector3(4, 3, 0);
    Tap(tapped);

    // The marker on the line from the camera to the tapped point, in front of the walls.
    const auto markers = Named("TapMarker");
    ASSERT_EQ(markers.size(), 1u);
    const Vector3 camera = platform::Camera::main()->transform().position();
    const Vector3 marker = markers.front()->transform().position();
    EXPECT_NEAR(glm::length(glm::cross(glm::normalize(marker - camera), glm::normalize(tapped - camera))), 0.0f, 1e-4f);
    EXPECT_LT(marker.z, -1.5f) << "in front of the walls' faces";

    // The face (looking along -z) turns toward the tap, up and to the right.
    Step(6);
    const Vector3 face = HeadLooks().localRotation() * glm::inverse(headBefore) * Vector3(0, 0, -1);
    EXPECT_GT(face.x, 0.2f);
    EXPECT_GT(face.y, 0.1f);

    // The hand reaches the wall: a puff there, the hand's looks flattened against it (its normal is -x).
    bool squashed = false;
    int frames = 0;
    for (; frames < 60 && Named("GripPuff").empty(); ++frames) Step();
    ASSERT_FALSE(Named("GripPuff").empty()) << "the hand gripped";
    for (int frame = 0; frame < 6; ++frame) {
        Step();
        const Vector3 scale = HandLooks().localScale();
        squashed = squashed || scale.x < handScale.x * 0.9f;
    }
    EXPECT_TRUE(squashed);

    // Afterwards everything is as it was, and the effects are gone.
    StepSeconds(1);
    EXPECT_TRUE(Named("TapMarker").empty());
    EXPECT_TRUE(Named("GripPuff").empty());
    EXPECT_EQ(HandLooks().localScale(), handScale);
    EXPECT_EQ(HandLooks().localRotation(), handRotation);
    EXPECT_EQ(HeadLooks().localRotation(), headBefore);
}

TEST_F(CreatureFeedbackTest, PhysicsNeverFeelsTheLooks) {
    auto run = [this](bool looks) {
        LoadSandbox();
        if (!looks) root().GetComponent<Main::Control::CreatureFeedback>()->SetEnabled(false);
        for (const Vector3& offset : {Vector3(4, 3, 0), Vector3(-4, 2, 0), Vector3(3, -2, 0)}) {
            Tap(mover().Position() + offset);
            StepSeconds(1.5);
        }
        std::vector<Vector3> positions;
        for (const auto& part : root().gameObject().GetComponentsInChildren<Main::Control::Part>())
            positions.push_back(part->Position());
        StopEngine();
        return positions;
    };
    const auto with = run(true);
    const auto without = run(false);
    ASSERT_EQ(with.size(), without.size());
    EXPECT_EQ(std::memcmp(with.data(), without.data(), with.size() * sizeof(Vector3)), 0);
}

}  // namespace
