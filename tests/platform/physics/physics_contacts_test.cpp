// Contact callbacks through the engine: the three phases for triggers and collisions, which pairs report, what a
// Collision carries, delivery to a body's object for a collider on a child, and callbacks that destroy or
// deactivate what later callbacks would reach.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>

#include "platform/core/errors.h"
#include "platform/core/log.h"
#include "platform/physics/collision.h"
#include "tests/platform/physics/physics_fixture.h"

namespace {

using gripling::test::PhysicsTest;
using platform::Collider;
using platform::Collision;
using platform::Vector3;

// Records every contact callback as "Phase:OtherObject", and counts physics steps.
class ContactRecorder : public platform::Component {
public:
    std::vector<std::string> log;
    std::map<std::string, int> counts;
    int steps = 0;
    Collision lastCollision;
    std::function<void(const std::string&)> onEvent;

    void FixedUpdate() override { ++steps; }
    void OnTriggerEnter(Collider& other) override { Record("TriggerEnter", other.gameObject().Name()); }
    void OnTriggerStay(Collider& other) override { Record("TriggerStay", other.gameObject().Name()); }
    void OnTriggerExit(Collider& other) override { Record("TriggerExit", other.gameObject().Name()); }
    void OnCollisionEnter(const Collision& c) override {
        lastCollision = c;
        Record("CollisionEnter", c.gameObject->Name());
    }
    void OnCollisionStay(const Collision& c) override {
        lastCollision = c;
        Record("CollisionStay", c.gameObject->Name());
    }
    void OnCollisionExit(const Collision& c) override { Record("CollisionExit", c.gameObject->Name()); }

    int Count(const std::string& key) const {
        auto found = counts.find(key);
        return found == counts.end() ? 0 : found->second;
    }

private:
    void Record(const std::string& phase, const std::string& other) {
        const std::string key = phase + ":" + other;
        if (phase.find("Stay") == std::string::npos) log.push_back(key);
        ++counts[key];
        if (onEvent) onEvent(key);
    }
};

class PhysicsContactsTest : public PhysicsTest {
protected:
    // Runs frames until `steps` more physics steps have run (counted on `recorder`).
    void Steps(ContactRecorder& recorder, int steps) {
        const int target = recorder.steps + steps;
        while (recorder.steps < target) Step();
    }
};

TEST_F(PhysicsContactsTest, KinematicLimbThroughStaticTriggerEntersOnceStaysEachStepExitsOnce) {
    auto& spike = Box("Spike", Vector3(0, 0, 0), Vector3(1, 1, 1), 0, /*trigger=*/true);
    auto& limb = Ball("Limb", Vector3(-3, 0, 0), 0.25f, 1, /*kinematic=*/true);
    auto spikeLog = spike.AddComponent<ContactRecorder>();
    auto limbLog = limb.AddComponent<ContactRecorder>();
    platform::Rigidbody& body = BodyOf(limb);
    // 0.1 per step: inside the trigger (|x| < 0.75) for 15 steps.
    int stepsInside = 0;
    for (int i = 0; i < 60; ++i) {
        body.MovePosition(Vector3(-3 + 0.1f * static_cast<float>(i + 1), 0, 0));
        Steps(*limbLog, 1);
        if (std::fabs(limb.transform().position().x) < 0.74f) ++stepsInside;
    }
    const std::vector<std::string> expected = {"TriggerEnter:Limb", "TriggerExit:Limb"};
    EXPECT_EQ(spikeLog->log, expected);
    EXPECT_EQ(limbLog->log, (std::vector<std::string>{"TriggerEnter:Spike", "TriggerExit:Spike"}));
    // Entered in one step, stayed in every following step while inside.
    EXPECT_NEAR(spikeLog->Count("TriggerStay:Limb"), stepsInside - 1, 1);
    EXPECT_EQ(spikeLog->Count("TriggerStay:Limb"), limbLog->Count("TriggerStay:Spike"));
}

TEST_F(PhysicsContactsTest, CollisionPhasesAndWhatACollisionCarries) {
    auto& floor = Box("Floor", Vector3(0, -0.5f, 0), Vector3(10, 1, 10));
    auto floorLog = floor.AddComponent<ContactRecorder>();
    // The ball's collider sits on a child of its body: both the child and the body's object hear it.
    auto& ball = Object("Ball", Vector3(0, 2, 0));
    auto body = ball.AddComponent<platform::Rigidbody>();
    auto& shell = Object("Shell", Vector3(0, 2, 0), &ball.transform());
    shell.AddComponent<platform::SphereCollider>();
    auto ballLog = ball.AddComponent<ContactRecorder>();
    auto shellLog = shell.AddComponent<ContactRecorder>();
    Seconds(2);
    EXPECT_EQ(floorLog->log, (std::vector<std::string>{"CollisionEnter:Shell"}));
    EXPECT_EQ(ballLog->log, (std::vector<std::string>{"CollisionEnter:Floor"}));
    EXPECT_EQ(shellLog->log, ballLog->log);
    EXPECT_GT(floorLog->Count("CollisionStay:Shell"), 30);
    // Seen from the floor: the other collider, its object, and the body's transform.
    const Collision& seen = floorLog->lastCollision;
    EXPECT_EQ(seen.collider.Get(), shell.GetComponent<Collider>().Get());
    EXPECT_EQ(seen.transform.Get(), &ball.transform());
    EXPECT_EQ(seen.rigidbody.Get(), body.Get());
    ASSERT_GE(seen.contactCount(), 1);
    EXPECT_NEAR(seen.contacts[0].normal.y, -1.0f, 1e-3f);  // from the ball toward the floor
    EXPECT_NEAR(ballLog->lastCollision.contacts[0].normal.y, 1.0f, 1e-3f);
    EXPECT_FALSE(ballLog->lastCollision.rigidbody);
    EXPECT_EQ(ballLog->lastCollision.transform.Get(), &floor.transform());

    // Lifted off: one exit on each side.
    body->SetIsKinematic(true);
    ball.transform().SetPosition(Vector3(0, 5, 0));
    Seconds(0.2);
    EXPECT_EQ(floorLog->log, (std::vector<std::string>{"CollisionEnter:Shell", "CollisionExit:Shell"}));
    EXPECT_EQ(ballLog->log, (std::vector<std::string>{"CollisionEnter:Floor", "CollisionExit:Floor"}));
}

TEST_F(PhysicsContactsTest, OnlyPairsWithABodyReport) {
    // Static against static, and a kinematic body against a solid static collider: nothing.
    auto& trigger = Box("Trigger", Vector3(0, 0, 0), Vector3(2, 2, 2), 0, true);
    auto& wall = Box("Wall", Vector3(0.5f, 0, 0), Vector3(1, 1, 1));
    auto& held = Ball("Held", Vector3(0.5f, 0.5f, 0), 0.5f, 1, /*kinematic=*/true);
    auto triggerLog = trigger.AddComponent<ContactRecorder>();
    auto wallLog = wall.AddComponent<ContactRecorder>();
    auto heldLog = held.AddComponent<ContactRecorder>();
    Seconds(0.2);
    EXPECT_TRUE(wallLog->log.empty());
    EXPECT_EQ(triggerLog->log, (std::vector<std::string>{"TriggerEnter:Held"}));  // a body on one side
    EXPECT_EQ(heldLog->log, (std::vector<std::string>{"TriggerEnter:Trigger"}));

    // Turned simulated, the held ball now collides with the wall it overlaps.
    BodyOf(held).SetUseGravity(false);
    BodyOf(held).SetIsKinematic(false);
    Seconds(0.1);
    EXPECT_EQ(wallLog->Count("CollisionEnter:Held"), 1);
}

TEST_F(PhysicsContactsTest, ExitReachesTheOtherSideWhenAColliderIsDisabled) {
    auto& pad = Box("Pad", Vector3(0, 0, 0), Vector3(2, 2, 2), 0, true);
    auto& key = Ball("Key", Vector3(0, 0, 0), 0.3f, 1, true);
    auto padLog = pad.AddComponent<ContactRecorder>();
    Seconds(0.1);
    key.GetComponent<Collider>()->SetEnabled(false);
    Seconds(0.1);
    EXPECT_EQ(padLog->log, (std::vector<std::string>{"TriggerEnter:Key", "TriggerExit:Key"}));
    key.GetComponent<Collider>()->SetEnabled(true);
    Seconds(0.1);
    EXPECT_EQ(padLog->Count("TriggerEnter:Key"), 2);
}

TEST_F(PhysicsContactsTest, CallbacksThatDestroyOrDeactivateStopLaterDeliveries) {
    // One spike touched by two limbs in the same step: the spike's first callback deactivates it, so no other
    // component of the spike hears anything more; the limbs, still active, each hear their enter (and, as the
    // spike's collider has left the world, their exit in the next step).
    auto& spike = Box("Spike", Vector3(0, 0, 0), Vector3(1, 1, 1), 0, true);
    auto& first = Ball("First", Vector3(-0.3f, 0, 0), 0.25f, 1, true);
    auto& second = Ball("Second", Vector3(0.3f, 0, 0), 0.25f, 1, true);
    auto spikeLog = spike.AddComponent<ContactRecorder>();
    auto neighbour = spike.AddComponent<ContactRecorder>();  // after the first on the same object
    spikeLog->onEvent = [&spike](const std::string&) { spike.SetActive(false); };
    auto firstLog = first.AddComponent<ContactRecorder>();
    auto secondLog = second.AddComponent<ContactRecorder>();
    Seconds(0.1);
    EXPECT_EQ(spikeLog->log.size(), 1u);
    EXPECT_TRUE(neighbour->log.empty());
    EXPECT_EQ(firstLog->log, (std::vector<std::string>{"TriggerEnter:Spike", "TriggerExit:Spike"}));
    EXPECT_EQ(secondLog->log, (std::vector<std::string>{"TriggerEnter:Spike", "TriggerExit:Spike"}));

    // A destroyed component hears nothing more, even later in the same delivery.
    auto& pad = Box("Pad", Vector3(10, 0, 0), Vector3(1, 1, 1), 0, true);
    auto& toucher = Ball("Toucher", Vector3(10, 0, 0), 0.25f, 1, true);
    auto padLog = pad.AddComponent<ContactRecorder>();
    auto toucherLog = toucher.AddComponent<ContactRecorder>();
    padLog->onEvent = [this, &toucherLog](const std::string&) {
        if (toucherLog && !toucherLog->IsDestroying()) engine().Destroy(*toucherLog);
    };
    Seconds(0.3);
    EXPECT_EQ(padLog->log, (std::vector<std::string>{"TriggerEnter:Toucher"}));
    EXPECT_FALSE(toucherLog);
}

TEST_F(PhysicsContactsTest, ThrowingCallbackIsLoggedAndTheOthersStillRun) {
    class Thrower : public platform::Component {
    public:
        void OnTriggerEnter(Collider&) override { throw platform::InvalidOperationException("broken on purpose"); }
    };
    auto& pad = Box("Pad", Vector3(0, 0, 0), Vector3(1, 1, 1), 0, true);
    pad.AddComponent<Thrower>();
    auto padLog = pad.AddComponent<ContactRecorder>();
    Ball("Toucher", Vector3(0, 0, 0), 0.25f, 1, true);
    platform::log::Capture capture;
    Seconds(0.1);
    EXPECT_TRUE(capture.Contains("broken on purpose"));
    EXPECT_EQ(padLog->log, (std::vector<std::string>{"TriggerEnter:Toucher"}));
}

}  // namespace
