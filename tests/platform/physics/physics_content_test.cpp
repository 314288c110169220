// Physics components and settings from content: the fields load under their content names, the shipped settings
// give the layers and the collision matrix, and bad values fail with the file, the field and what was expected.
#include <gtest/gtest.h>

#include "platform/core/errors.h"
#include "platform/core/log.h"
#include "tests/platform/physics/physics_fixture.h"

namespace {

using gripling::test::PhysicsTest;
using platform::Physics;
using platform::Vector3;

class PhysicsContentTest : public PhysicsTest {};

TEST_F(PhysicsContentTest, ComponentsLoadTheirFields) {
    StartEngine(FixturePath("fixture"));
    platform::Scene& scene = LoadScene("Creature");
    // The conditional keeps a missing root from being dereferenced, so that case ends at the
    // assertion below rather than in a crash.
    platform::Transform* creature = scene.FindRoot("Creature") ? &scene.FindRoot("Creature")->transform() : nullptr;
    ASSERT_NE(creature, nullptr);
    auto& body = creature->Find("Body")->gameObject();
    auto& hand = creature->Find("LeftHand")->gameObject();
    auto rigidbody = body.GetComponent<platform::Rigidbody>();
    EXPECT_FLOAT_EQ(rigidbody->drag(), 0.2f);
    // Compared for equality, so an extra flag fails as well: rotation about z must have stayed
    // free, which lets the body turn within the plane.
    EXPECT_EQ(rigidbody->constraints(), platform::RigidbodyConstraints::FreezePositionZ |
                                            platform::RigidbodyConstraints::FreezeRotationX |
                                            platform::RigidbodyConstraints::FreezeRotationY);
    EXPECT_EQ(rigidbody->collisionDetectionMode(), platform::CollisionDetectionMode::Continuous);
    EXPECT_TRUE(hand.GetComponent<platform::Rigidbody>()->isKinematic());
    EXPECT_FLOAT_EQ(hand.GetComponent<platform::SphereCollider>()->radius(), 0.25f);
    auto rope = creature->Find("Rope")->gameObject().GetComponent<platform::Rope>();
    EXPECT_EQ(rope->segments(), 8);
    EXPECT_FLOAT_EQ(rope->thickness(), 0.04f);
    auto capsule = scene.FindRoot("Spike")->GetComponent<platform::CapsuleCollider>();
    EXPECT_EQ(capsule->direction(), 0);
    EXPECT_TRUE(capsule->isTrigger());

    // And they work: the body hangs from the held hand by the 1.5 rope; the capsule lies along x.
    Seconds(2);
    // The hand is kinematic and stays put, so after two seconds the distance between the two
    // centres is the taut rope's length; the tolerance leaves room for a little stretch or swing.
    EXPECT_NEAR(glm::length(body.transform().position() - hand.transform().position()), 1.5f, 0.03f);
    // A rope has one point more than it has segments: 8 segments, 9 points.
    EXPECT_EQ(rope->Points().size(), 9u);
    platform::RaycastHit hit;
    // The ray starts at x = 4 and should meet the capsule's near end at 6 - 0.75 = 5.25, after
    // 1.25 units. This also shows that a raycast with default arguments reports triggers, since
    // the capsule was just checked to be one.
    ASSERT_TRUE(Physics::Raycast(Vector3(4, 2, 0), Vector3(1, 0, 0), hit));
    EXPECT_NEAR(hit.point.x, 6 - 0.75f, 1e-3f);
}

TEST_F(PhysicsContentTest, BadFieldValuesNameTheFileAndField) {
    StartEngine(FixturePath("fixture"));
    // FAIL returns from the test instead of throwing, so the handler below cannot swallow it. An
    // exception of another type is not caught here and fails the test too.
    try {
        LoadScene("NegativeMass");
        FAIL() << "a negative mass loaded";
    } catch (const platform::ContentError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("NegativeMass.json"), std::string::npos) << message;
        EXPECT_NE(message.find("mass"), std::string::npos) << message;
        EXPECT_NE(message.find("greater than 0"), std::string::npos) << message;
    }
    // Loaded in the same engine right after the rejected scene, so a failed load must leave the
    // engine able to try another.
    try {
        LoadScene("BadConstraint");
        FAIL() << "a misspelled constraint loaded";
    } catch (const platform::ContentError& error) {
        EXPECT_NE(std::string(error.what()).find("did you mean \"FreezePositionZ\""), std::string::npos) << error.what();
    }
}

TEST_F(PhysicsContentTest, ShippedSettingsNameTheLayersAndKeepTheCreatureApart) {
    // This runs on the game's own content, not on a fixture, so renumbering a layer in the shipped
    // settings means changing the numbers here.
    StartEngine(GameContentPath());
    EXPECT_EQ(platform::LayerMask::NameToLayer("Wall"), 10);
    EXPECT_EQ(platform::LayerMask::NameToLayer("Door"), 12);
    EXPECT_EQ(platform::LayerMask::NameToLayer("Dead"), 16);
    EXPECT_EQ(platform::LayerMask::GetMask({"Wall", "Door"}), (1u << 10) | (1u << 12));
    const int character = platform::LayerMask::NameToLayer("Character");
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(character, character));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(character, 10));
    EXPECT_NEAR(Physics::gravity().y, -9.81f, 1e-6f);

    // Two parts of the creature overlap without pushing; a change of the matrix at run time applies at once.
    auto& a = Ball("A", Vector3(0, 0, 0), 0.5f, 1, false, character);
    auto& b = Ball("B", Vector3(0.5f, 0, 0), 0.5f, 1, false, character);
    BodyOf(a).SetUseGravity(false);
    BodyOf(b).SetUseGravity(false);
    Seconds(0.2);
    EXPECT_FLOAT_EQ(b.transform().position().x, 0.5f);
    // False stops ignoring the pair. The check below asks for x above 0.6, enough to show that
    // separation has begun without waiting for it to finish.
    Physics::IgnoreLayerCollision(character, character, false);
    Seconds(0.2);
    EXPECT_GT(b.transform().position().x, 0.6f);
}

TEST_F(PhysicsContentTest, BrokenSettingsAreReportedAndDefaultsUsed) {
    // The capture has to exist before the engine starts, because the settings are read and
    // reported during the start. Unlike a bad scene, bad settings do not throw.
    platform::log::Capture capture;
    StartEngine(FixturePath("bad_settings"));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 8));
    EXPECT_TRUE(capture.Contains("settings/physics.json: ignoredCollisions[0][1]: \"Charcter\" is not a layer name; "
                                 "did you mean \"Character\"?"))
        << (capture.Texts().empty() ? "" : capture.Texts().front());
}

}  // namespace
