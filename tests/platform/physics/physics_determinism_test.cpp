// Determinism: the same scene and inputs give bit-identical poses on two runs (two engines, one after the other),
// and the engine's Bullet world, whose per-step passes skip static colliders, steps bit for bit like Bullet's own
// (also when an object is made in the block a leaving one was freed from).
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include <BulletSoftBody/btDefaultSoftBodySolver.h>
#include <BulletSoftBody/btSoftBodyRigidBodyCollisionConfiguration.h>

#include "platform/core/random.h"
#include "platform/physics/moving_objects_world.h"
#include "platform/physics/rope_simulation.h"
#include "tests/platform/physics/physics_fixture.h"

namespace {

using gripling::test::PhysicsTest;
using platform::Vector3;

// Pushes its body about with random impulses (from the engine's seeded random source).
class Shaker : public platform::Component {
public:
    // One draw is made per step and two more when it gives zero, so the draws that follow depend
    // on the earlier ones. An extra or missing step in one run would therefore shift the whole
    // sequence and show up in the poses.
    void FixedUpdate() override {
        if (platform::Random::Range(0, 10) == 0)
            GetComponent<platform::Rigidbody>()->AddForce(
                Vector3(platform::Random::Range(-3.0f, 3.0f), platform::Random::Range(0.0f, 6.0f), 0),
                platform::ForceMode::Impulse);
    }
};

class PhysicsDeterminismTest : public PhysicsTest {
protected:
    // Builds the scene, drives it for 300 frames and returns seven floats per part, position then
    // rotation, in the order of `parts`: 1 body, 4 limbs and 10 pieces make 105 floats. Comparing
    // the end alone is enough in practice, because an early difference carries on through the
    // contacts.
    std::vector<float> Run() {
        Box("Floor", Vector3(0, -0.5f, 0), Vector3(30, 1, 4), 10);
        Box("Wall", Vector3(4, 3, 0), Vector3(0.5f, 6, 4), 10);
        auto& body = Ball("Body", Vector3(0, 4, 0), 0.5f, 1, false, 8);
        body.AddComponent<Shaker>();
        std::vector<platform::GameObject*> parts{&body};
        for (int i = 0; i < 4; ++i) {
            // The first limb is the kinematic one and lands at parts[1], which the frame loop
            // relies on; the other three are simulated and tied to the body in the same way.
            auto& limb = Ball("Limb", Vector3(-1.5f + static_cast<float>(i), 5, 0), 0.25f, 0.3f, i == 0, 8);
            Tie(body, limb, 1.2f);
            parts.push_back(&limb);
        }
        // Radius 0.25 at a spacing of 0.6 leaves gaps of 0.1, so the column drops and piles up,
        // giving the solver many contacts whose order matters.
        for (int i = 0; i < 10; ++i) parts.push_back(&Ball("Piece", Vector3(2, 1 + static_cast<float>(i) * 0.6f, 0), 0.25f));
        std::vector<float> poses;
        for (int frame = 0; frame < 300; ++frame) {
            // The limb swings between x = -3.5 and 0.5, starting from its own position as sin(0)
            // is 0. One swing takes about 126 frames, so the run covers more than two.
            BodyOf(*parts[1]).MovePosition(Vector3(-1.5f + std::sin(static_cast<float>(frame) * 0.05f) * 2, 5, 0));
            Step();
        }
        for (auto* part : parts) {
            const Vector3 p = part->transform().position();
            const platform::Quaternion q = part->transform().rotation();
            poses.insert(poses.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
        }
        return poses;
    }
};

TEST_F(PhysicsDeterminismTest, TwoRunsGiveBitIdenticalPoses) {
    // Both runs start from the same content and the same number, with the engine stopped in
    // between, so state that leaks from the first engine into the second would show as a
    // difference.
    StartEngine(GameContentPath(), 7);
    const std::vector<float> first = Run();
    StopEngine();
    StartEngine(GameContentPath(), 7);
    const std::vector<float> second = Run();
    ASSERT_EQ(first.size(), second.size());
    // Comparing bytes is stricter than comparing floats: 0.0 and -0.0 count as different. The size
    // assertion above keeps the read within both arrays.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
    // And they moved: the run is not trivially still.
    EXPECT_NE(first[1], 4.0f);
}

// A small raw Bullet scene, built and changed the same way in either kind of world: static colliders (asleep,
// as the engine adds them), a stack of boxes that comes to rest and falls asleep, a kinematic paddle sweeping
// through it, a ball on a rope from the paddle, and, while it runs, a static collider removed and another
// added, and a box dropped in.
class RawScene {
public:
    // The flag chooses the world class and nothing else. Objects must be added in the same order
    // in both cases, because Bullet's results depend on the order of bodies and contacts.
    explicit RawScene(bool movingObjectsWorld) {
        m_Dispatcher = std::make_unique<btCollisionDispatcher>(&m_Configuration);
        if (movingObjectsWorld)
            m_World = std::make_unique<platform::MovingObjectsWorld>(m_Dispatcher.get(), &m_Broadphase, &m_Solver,
                                                                     &m_Configuration, &m_SoftSolver);
        else
            m_World = std::make_unique<btSoftRigidDynamicsWorld>(m_Dispatcher.get(), &m_Broadphase, &m_Solver,
                                                                 &m_Configuration, &m_SoftSolver);
        // With this off, Bullet refreshes the bounds of active objects only, so the sleeping
        // statics are passed over in its own world too.
        m_World->setForceUpdateAllAabbs(false);
        m_World->getWorldInfo().m_sparsesdf.Initialize();
        // Half extents are given, so the floor's top is at y = 0 and the row of overlapping blocks
        // makes a ledge with its top at y = 1. The boxes start above it in four layers of three;
        // neighbours 0.3 apart but 0.5 wide overlap and push each other away.
        AddStatic(btVector3(20, 0.5f, 2), btVector3(0, -0.5f, 0));
        for (int i = 0; i < 40; ++i)
            AddStatic(btVector3(0.5f, 0.5f, 0.5f), btVector3(-10.0f + 0.5f * static_cast<float>(i), 0.5f, 0));
        for (int i = 0; i < 12; ++i)
            AddBox(btVector3(-3.0f + 0.3f * static_cast<float>(i % 3), 2.0f + 1.1f * static_cast<float>(i / 3), 0));
        // Mass 0 makes Bullet treat the body as static and put it to sleep when it is added. The
        // kinematic flag and the activation state are therefore set afterwards; left asleep, its
        // bounds would not follow the poses that Step sets.
        m_Paddle = AddBody(std::make_unique<btBoxShape>(btVector3(0.2f, 1, 1)), btVector3(-8, 1.5f, 0), 0);
        m_Paddle->setCollisionFlags(m_Paddle->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        m_Paddle->forceActivationState(DISABLE_DEACTIVATION);
        btRigidBody* ball = AddBody(std::make_unique<btSphereShape>(0.25f), btVector3(-8, 0.5f, 1.5f), 0.3f);
        // The ends are 2.0 apart, the same as the length given, so the rope starts out straight.
        // Its start is the paddle's position plus (0, 1, 1.5), the offset Step keeps.
        m_Rope = std::make_unique<platform::RopeSimulation>(*m_World, btVector3(-8, 2.5f, 1.5f),
                                                             btVector3(-8, 0.5f, 1.5f), 2.0f, platform::RopeTuning{}, 1u);
        m_Rope->AttachToPoint(platform::RopeEnd::Start, btVector3(-8, 2.5f, 1.5f));
        m_Rope->AttachToBody(platform::RopeEnd::End, *ball, btVector3(0, 0, 0));
    }
    // The rope goes first, as it is attached to a body and was built on the world. The objects
    // then leave the world before the members are destroyed, since bodies and statics are freed
    // ahead of the world that points to them.
    ~RawScene() {
        m_Rope.reset();
        for (auto& object : m_Statics) m_World->removeCollisionObject(object.get());
        for (auto& body : m_Bodies) m_World->removeRigidBody(body.get());
    }

    // Moves the paddle and the rope's pin to their places for this step, makes the timed changes,
    // then steps. The rope calls must stay in this order around the simulation step: BeforeStep,
    // stepSimulation, ProjectAll, AfterStep.
    void Step(int step) {
        const btVector3 paddleAt(-8.0f + 0.05f * static_cast<float>(step), 1.5f, 0);
        m_Paddle->setWorldTransform(btTransform(btQuaternion::getIdentity(), paddleAt));
        m_Rope->MovePinnedPoint(platform::RopeEnd::Start, paddleAt + btVector3(0, 1, 1.5f));
        // Bullet fills the gap in its object array with the last object, so this changes the order
        // of the array as well as its length.
        if (step == 150) m_World->removeCollisionObject(m_Statics[5].get());
        // The new platform's top is at y = 3.25, and the box dropped at step 200 from y = 5 falls
        // 1.5 before landing on it. The paddle reaches up to 2.5 and passes underneath.
        if (step == 160) AddStatic(btVector3(1, 0.25f, 1), btVector3(3, 3, 0));
        if (step == 200) AddBox(btVector3(3, 5, 0));
        m_Rope->BeforeStep(0.02f);
        // With zero substeps Bullet advances exactly once by the time given, instead of saving up
        // time and splitting it into fixed steps.
        m_World->stepSimulation(0.02f, 0, 0.02f);
        platform::RopeSimulation* ropes[] = {m_Rope.get()};
        platform::RopeSimulation::ProjectAll(*m_World, ropes, 1, 0.02f);
        m_Rope->AfterStep(0.02f);
    }

    // Every body's pose and activation state, and the rope's points.
    std::vector<float> State() const {
        // The activation state is compared along with the pose because two worlds could agree on
        // where a body rests and still disagree on whether it sleeps.
        std::vector<float> state;
        for (const auto& body : m_Bodies) {
            const btTransform& pose = body->getWorldTransform();
            const btQuaternion rotation = pose.getRotation();
            state.insert(state.end(), {pose.getOrigin().x(), pose.getOrigin().y(), pose.getOrigin().z(), rotation.x(),
                                       rotation.y(), rotation.z(), rotation.w(),
                                       static_cast<float>(body->getActivationState())});
        }
        std::vector<btVector3> points;
        m_Rope->CopyPoints(points);
        for (const btVector3& point : points) state.insert(state.end(), {point.x(), point.y(), point.z()});
        return state;
    }
    // The paddle never counts, as its deactivation is disabled, and the statics are kept in
    // another list, so what is counted here really came to rest.
    int Sleeping() const {
        int sleeping = 0;
        for (const auto& body : m_Bodies) sleeping += body->getActivationState() == ISLAND_SLEEPING;
        return sleeping;
    }

private:
    void AddStatic(const btVector3& half, const btVector3& at) {
        m_Shapes.push_back(std::make_unique<btBoxShape>(half));
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(m_Shapes.back().get());
        object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        object->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        m_World->addCollisionObject(object.get());
        // Needed because addCollisionObject, unlike addRigidBody with a static body, does not put
        // the object to sleep.
        object->forceActivationState(ISLAND_SLEEPING);
        m_Statics.push_back(std::move(object));
    }
    void AddBox(const btVector3& at) {
        AddBody(std::make_unique<btBoxShape>(btVector3(0.25f, 0.25f, 0.25f)), at, 0.5f);
    }
    // Mass 0 skips the inertia and gives an immovable body. The body keeps a plain pointer to the
    // shape, which stays valid when ownership moves into m_Shapes; the returned pointer likewise
    // survives growth of m_Bodies.
    btRigidBody* AddBody(std::unique_ptr<btCollisionShape> shape, const btVector3& at, float mass) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo construction(mass, nullptr, shape.get(), inertia);
        construction.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), at);
        m_Shapes.push_back(std::move(shape));
        m_Bodies.push_back(std::make_unique<btRigidBody>(construction));
        m_World->addRigidBody(m_Bodies.back().get());
        return m_Bodies.back().get();
    }

    // The order of these members matters: the world is given pointers to those above it and is
    // destroyed before them, and the shapes outlive the statics and bodies that use them.
    btSoftBodyRigidBodyCollisionConfiguration m_Configuration;
    std::unique_ptr<btCollisionDispatcher> m_Dispatcher;
    btDbvtBroadphase m_Broadphase;
    btSequentialImpulseConstraintSolver m_Solver;
    btDefaultSoftBodySolver m_SoftSolver;
    std::unique_ptr<btSoftRigidDynamicsWorld> m_World;
    std::vector<std::unique_ptr<btCollisionShape>> m_Shapes;
    std::vector<std::unique_ptr<btCollisionObject>> m_Statics;
    std::vector<std::unique_ptr<btRigidBody>> m_Bodies;
    std::unique_ptr<platform::RopeSimulation> m_Rope;
    btRigidBody* m_Paddle = nullptr;
};

TEST(MovingObjectsWorldTest, StepsBitForBitLikeBulletsOwnWorld) {
    // No engine is started in this test, so the shared matrix is set here instead of relying on
    // what an earlier test may have left.
    platform::ActiveLayerMatrix().SetAll(true);
    RawScene bullets(false), ours(true);
    int mostAsleep = 0;
    for (int step = 0; step < 400; ++step) {
        bullets.Step(step);
        ours.Step(step);
        // Comparing after each step stops at the first one that differs and names it, which is far
        // easier to trace than a difference at the end.
        const std::vector<float> expected = bullets.State(), actual = ours.State();
        ASSERT_EQ(expected.size(), actual.size());
        ASSERT_EQ(std::memcmp(expected.data(), actual.data(), expected.size() * sizeof(float)), 0) << "step " << step;
        // The peak is kept because the paddle or a falling box can wake sleepers again before the
        // run ends.
        mostAsleep = std::max(mostAsleep, ours.Sleeping());
    }
    // The run went through what the skipped passes decide: boxes fell asleep on the static floor.
    EXPECT_GT(mostAsleep, 0);
}

// A static collider leaves and a riding trigger is made in its very block (Bullet reuses freed blocks), taking
// its place at the end of the object array: the same pointers as before, but an object that moves. Its bounds
// must follow it as Bullet's own world's do.
TEST(MovingObjectsWorldTest, SeesAnObjectMadeWhereALeavingOneWas) {
    platform::ActiveLayerMatrix().SetAll(true);
    btSoftBodyRigidBodyCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDefaultSoftBodySolver softSolver;
    platform::MovingObjectsWorld world(&dispatcher, &broadphase, &solver, &configuration, &softSolver);
    world.setForceUpdateAllAabbs(false);
    world.getWorldInfo().m_sparsesdf.Initialize();
    btBoxShape box(btVector3(0.5f, 0.5f, 0.5f));
    btCollisionObject floor;
    floor.setCollisionShape(&box);
    floor.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    world.addCollisionObject(&floor);
    floor.forceActivationState(ISLAND_SLEEPING);

    // Constructing both objects in this one block makes the address certain to be the same,
    // without depending on how an allocator reuses memory.
    alignas(btCollisionObject) std::byte block[sizeof(btCollisionObject)];
    auto* wall = new (block) btCollisionObject();
    wall->setCollisionShape(&box);
    wall->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    wall->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(5, 0, 0)));
    world.addCollisionObject(wall);
    wall->forceActivationState(ISLAND_SLEEPING);
    // This step lets the world process the wall as a sleeping static, so whatever it keeps about
    // that address is in place before the wall leaves.
    world.stepSimulation(0.02f, 0, 0.02f);
    world.removeCollisionObject(wall);
    wall->~btCollisionObject();

    auto* trigger = new (block) btCollisionObject();
    trigger->setCollisionShape(&box);
    trigger->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // With updates of all bounds turned off, the trigger has to stay active for its bounds to be
    // refreshed when it moves.
    trigger->forceActivationState(DISABLE_DEACTIVATION);
    trigger->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(5, 0, 0)));
    world.addCollisionObject(trigger, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    // Stepping once at the wall's old place, before the move, gives the world the chance to
    // mistake the newcomer for the static it already knew.
    world.stepSimulation(0.02f, 0, 0.02f);
    trigger->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, 8, 0)));
    world.stepSimulation(0.02f, 0, 0.02f);
    // The box reaches 0.5 either way, so its bounds should span about 7.5 to 8.5 in y. Bounds left
    // at the old place would end near 0.5 and fail the second check.
    const btBroadphaseProxy& bounds = *trigger->getBroadphaseHandle();
    EXPECT_LT(bounds.m_aabbMin.y(), 8.0f);
    EXPECT_GT(bounds.m_aabbMax.y(), 8.0f) << "the trigger's bounds are where it went";
    // Both objects are taken out by hand: the trigger was made with placement new and needs its
    // destructor called, and the floor is declared after the world and so is destroyed before it.
    world.removeCollisionObject(trigger);
    trigger->~btCollisionObject();
    world.removeCollisionObject(&floor);
}

}  // namespace
