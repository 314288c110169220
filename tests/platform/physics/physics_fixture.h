#pragma once
// A headless engine with helpers that build physics objects in code (walls, balls, limbs, ropes) for the
// physics tests.
#include <string>

#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/rope.h"
#include "platform/physics/rope_attachment.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/engine.h"
#include "platform/scene/transform.h"
#include "tests/support/engine_fixture.h"

namespace gripling::test {

class PhysicsTest : public EngineTest {
protected:
    using Vector3 = platform::Vector3;

    // The engine on the game's own content (its physics settings) unless a test started another.
    platform::Engine& World() {
        if (!HasEngine()) StartEngine(GameContentPath());
        return engine();
    }
    platform::GameObject& Object(const std::string& name, const Vector3& position, platform::Transform* parent = nullptr) {
        platform::GameObject& object = World().CreateObject(name, parent);
        object.transform().SetPosition(position);
        return object;
    }
    // A static box (a wall, a floor, a spike's trigger).
    platform::GameObject& Box(const std::string& name, const Vector3& position, const Vector3& size, int layer = 0,
                              bool trigger = false) {
        platform::GameObject& object = Object(name, position);
        object.SetLayer(layer);
        auto box = object.AddComponent<platform::BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return object;
    }
    // A sphere with a body.
    platform::GameObject& Ball(const std::string& name, const Vector3& position, float radius = 0.5f, float mass = 1,
                               bool kinematic = false, int layer = 0) {
        platform::GameObject& object = Object(name, position);
        object.SetLayer(layer);
        object.AddComponent<platform::SphereCollider>()->SetRadius(radius);
        auto body = object.AddComponent<platform::Rigidbody>();
        body->SetMass(mass);
        body->SetIsKinematic(kinematic);
        return object;
    }
    // A rope from `start` (at its object's position) to `end`.
    platform::Ref<platform::Rope> Tie(platform::GameObject& start, platform::GameObject& end, float restLength = 0) {
        platform::GameObject& holder = Object("Rope", start.transform().position());
        holder.SetLayer(9);
        auto rope = holder.AddComponent<platform::Rope>();
        rope->SetRestLength(restLength);
        auto first = start.AddComponent<platform::RopeAttachment>();
        first->SetEnd(platform::RopeEndKind::Start);
        first->SetRope(rope);
        auto second = end.AddComponent<platform::RopeAttachment>();
        second->SetEnd(platform::RopeEndKind::End);
        second->SetRope(rope);
        return rope;
    }
    static platform::Rigidbody& BodyOf(platform::GameObject& object) { return *object.GetComponent<platform::Rigidbody>(); }

    // Frames of 1/60 s; 3 frames hold 2.5 physics steps of 0.02 s on average.
    void Seconds(double seconds) { StepSeconds(seconds); }
};

}  // namespace gripling::test
