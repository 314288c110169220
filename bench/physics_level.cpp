// Physics of a level-sized world: 60 walls, the creature (a body and four limbs on four ropes, one limb held
// and moving), two kinematic platforms sliding to and fro, three crumbled objects of ten pieces.
//
//   BM_LevelStep_Engine      one physics step through the engine (PhysicsSystem::Step and DeliverContacts: transform sync,
//                            the step, rope projection, pose write-back, contact phases and callbacks)
//   BM_LevelStep_BareBullet  the same world built directly in Bullet, stepped with the same moves; its counter
//                            ratio_engine_to_bare is the engine's time per step over this one's (same run)
//   BM_SphereSweep           the creature's tap query: a sphere sweep from the body against the walls
//   BM_StepWalls/N           one engine step with N static walls (their bounds are not recomputed each step)
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include <BulletSoftBody/btDefaultSoftBodySolver.h>
#include <BulletSoftBody/btSoftBodyRigidBodyCollisionConfiguration.h>
#include <BulletSoftBody/btSoftRigidDynamicsWorld.h>
#include <btBulletDynamicsCommon.h>

#include "bench/bench_options.h"
#include "platform/core/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/rope.h"
#include "platform/physics/rope_attachment.h"
#include "platform/physics/rope_simulation.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/engine.h"
#include "platform/scene/transform.h"

namespace {

using platform::Vector3;

// Builds one level layout in two ways, through the engine and straight in Bullet, and times a step
// of each. Both level classes take their shapes from MakeLayout and their moves from PlatformAt
// and HeldLimbAt, which depend only on the step number, so the two worlds get the same input. Each
// constructor runs the warm-up steps itself, so timing begins at step 50. The engine's result
// passes to the bare run through a global, which makes the order of those two benchmarks matter.
// The sweep and wall-count benchmarks reuse the engine level.
constexpr float kStep = 0.02f;
constexpr int kWarmUpSteps = 50;
// A fixed count, so that both worlds are timed over the same moves: steps 50 to 1549, which is 30
// s of simulated time after 1 s of warm-up.
constexpr int kMeasuredSteps = 1500;
// Layer numbers, not masks: a filter bit is 1u << layer, so the wall layer 10 becomes 1024.
constexpr int kCharacterLayer = 8, kRopeLayer = 9, kWallLayer = 10;

struct Box {
    // Size is the full edge length; BareLevel::BoxShape halves it for Bullet.
    Vector3 centre, size;
};

// The level, shared by both worlds.
struct Layout {
    std::vector<Box> walls;
    std::vector<Box> pieces;
    Box platforms[2];
    Vector3 body{0, 3, 0};
    Vector3 limbs[4] = {{-0.8f, 4, 0}, {0.8f, 4, 0}, {-0.8f, 2.2f, 0}, {0.8f, 2.2f, 0}};
    // Body to upper limb is about 1.28, so those two ropes start slightly stretched; to a lower
    // limb it is about 1.13, so those start slack.
    float ropeLength = 1.2f;
};

// Makes the floor, three ledges and then filler walls until there are wallCount, so a count below
// 4 still gives 4 walls. The pieces and platforms do not depend on the count.
Layout MakeLayout(int wallCount) {
    Layout layout;
    layout.walls.push_back({{0, -0.5f, 0}, {40, 1, 4}});  // the floor
    for (int k = 0; k < 3; ++k) layout.walls.push_back({{-6.0f + 6.0f * static_cast<float>(k), 8, 0}, {3, 0.5f, 2}});
    // Starts at the number of walls already made, so that wallCount is the total. Wall 5, for
    // example, goes to the right side at x = 5 + 2 = 7, y = 7.5, and is 1.5 wide and 1.5 high.
    for (int i = static_cast<int>(layout.walls.size()); i < wallCount; ++i) {
        const float side = (i % 2) ? 1.0f : -1.0f;
        // A new column starts every 120 walls, 30 units further on, and wraps after ten: wall 1204
        // has the same place and size as wall 4.
        const float column = static_cast<float>((i / 120) % 10) * 30.0f;  // big counts spread sideways
        layout.walls.push_back({{side * (5.0f + static_cast<float>(i % 3)) + column, 1.5f * static_cast<float>(i % 120), 0},
                                {0.5f + 0.5f * static_cast<float>(i % 3), 1.0f + 0.5f * static_cast<float>(i % 4), 2}});
    }
    // Ten pieces over each ledge, five across and two high. A spacing of 0.45 with edges of 0.4
    // leaves gaps of 0.05, and the lowest pieces start 0.05 above the ledge top at 8.25, so
    // nothing overlaps at the start and they settle during the warm-up.
    for (int k = 0; k < 3; ++k)
        for (int j = 0; j < 10; ++j)
            layout.pieces.push_back({{-7.0f + 6.0f * static_cast<float>(k) + 0.45f * static_cast<float>(j % 5),
                                      8.5f + 0.45f * static_cast<float>(j / 5), 0},
                                     {0.4f, 0.4f, 0.4f}});
    layout.platforms[0] = {{-2, 12, 0}, {2, 0.4f, 2}};
    layout.platforms[1] = {{2, 16, 0}, {2, 0.4f, 2}};
    return layout;
}

// The moves both worlds get at step n.
Vector3 PlatformAt(const Layout& layout, int platform, int step) {
    // The second platform runs 1.3 times as fast, so the two drift out of phase. At step 0 the
    // sine is 0 and each stands at its layout centre.
    const float phase = static_cast<float>(step) * kStep * (platform ? 1.3f : 1.0f);
    return layout.platforms[platform].centre + Vector3(std::sin(phase) * 2.0f, 0, 0);
}
Vector3 HeldLimbAt(const Layout& layout, int step) {
    const float phase = static_cast<float>(step) * kStep * 2.0f;
    // An ellipse 1.5 to each side and 1 up and down. The -1 cancels the cosine at step 0, so the
    // limb starts exactly at its layout position instead of jumping and jerking its rope.
    return layout.limbs[0] + Vector3(std::sin(phase) * 1.5f, std::cos(phase) * 1.0f - 1.0f, 0);
}

// ---- Through the engine ----

class EngineLevel {
public:
    // Walls get only a collider, while pieces, platforms and creature parts also get a Rigidbody.
    // The layout is kept by reference and must outlive the level.
    explicit EngineLevel(const Layout& layout) : m_Layout(layout) {
        platform::log::SetEchoInfo(false);
        platform::EngineOptions options;
        options.contentDirectory = GRIPLING_CONTENT_DIR;
        m_Engine = std::make_unique<platform::Engine>(gripling::bench::BenchOptions(std::move(options)));
        for (const Box& wall : layout.walls) {
            auto& object = Make("Wall", wall.centre, kWallLayer);
            object.AddComponent<platform::BoxCollider>()->SetSize(wall.size);
        }
        for (const Box& piece : layout.pieces) {
            auto& object = Make("Piece", piece.centre, 0);
            object.AddComponent<platform::BoxCollider>()->SetSize(piece.size);
            object.AddComponent<platform::Rigidbody>()->SetMass(0.2f);
        }
        for (int i = 0; i < 2; ++i) {
            auto& object = Make("Platform", layout.platforms[i].centre, kWallLayer);
            object.AddComponent<platform::BoxCollider>()->SetSize(layout.platforms[i].size);
            object.AddComponent<platform::Rigidbody>()->SetIsKinematic(true);
            m_Platforms[i] = &object;
        }
        auto& body = Part("Body", layout.body, 0.5f, 1, false);
        for (int i = 0; i < 4; ++i) {
            auto& limb = Part("Limb", layout.limbs[i], 0.25f, 0.3f, i == 0);
            if (i == 0) m_HeldLimb = limb.GetComponent<platform::Rigidbody>().Get();
            auto& holder = Make("Rope", layout.body, kRopeLayer);
            auto rope = holder.AddComponent<platform::Rope>();
            rope->SetRestLength(layout.ropeLength);
            // The body gathers four attachments, one per rope, and each limb has one. Only the
            // limb's attachment names its end; the body's keeps the default.
            auto start = body.AddComponent<platform::RopeAttachment>();
            start->SetRope(rope);
            auto end = limb.AddComponent<platform::RopeAttachment>();
            end->SetEnd(platform::RopeEndKind::End);
            end->SetRope(rope);
        }
        m_Body = &body;
        // Step calls the concrete system directly, so this has to be set before the warm-up loop.
        m_System = dynamic_cast<platform::PhysicsSystem*>(m_Engine->Systems().physics.get());
        for (int i = 0; i < kWarmUpSteps; ++i) Step();
    }
    ~EngineLevel() { m_Engine.reset(); }

    // Drives the physics system alone instead of a whole engine frame, so other systems stay out
    // of the timing. The moves come first, so that this step sees them, and contacts are delivered
    // after it, as part of the measured cost.
    void Step() {
        for (int i = 0; i < 2; ++i) m_Platforms[i]->transform().SetPosition(PlatformAt(m_Layout, i, m_Steps));
        m_HeldLimb->MovePosition(HeldLimbAt(m_Layout, m_Steps));
        m_System->Step(kStep);
        m_System->DeliverContacts();
        ++m_Steps;
    }
    Vector3 BodyPosition() const { return m_Body->transform().position(); }

private:
    platform::GameObject& Make(const char* name, const Vector3& at, int layer) {
        auto& object = m_Engine->CreateObject(name);
        object.transform().SetPosition(at);
        object.SetLayer(layer);
        return object;
    }
    // A sphere that moves only in the XY plane and turns only about Z. BareLevel::Part sets the
    // same limits through Bullet's linear and angular factors.
    platform::GameObject& Part(const char* name, const Vector3& at, float radius, float mass, bool kinematic) {
        auto& object = Make(name, at, kCharacterLayer);
        object.AddComponent<platform::SphereCollider>()->SetRadius(radius);
        auto body = object.AddComponent<platform::Rigidbody>();
        body->SetMass(mass);
        body->SetIsKinematic(kinematic);
        body->SetConstraints(platform::RigidbodyConstraints::FreezePositionZ |
                             platform::RigidbodyConstraints::FreezeRotationX |
                             platform::RigidbodyConstraints::FreezeRotationY);
        body->SetCollisionDetectionMode(platform::CollisionDetectionMode::Continuous);
        return object;
    }

    const Layout& m_Layout;
    std::unique_ptr<platform::Engine> m_Engine;
    platform::PhysicsSystem* m_System = nullptr;
    platform::GameObject* m_Platforms[2] = {nullptr, nullptr};
    platform::Rigidbody* m_HeldLimb = nullptr;
    platform::GameObject* m_Body = nullptr;
    int m_Steps = 0;
};

// ---- Directly in Bullet (the same shapes, filters, settings, ropes and moves) ----

class BareLevel {
public:
    // Rebuilds the same level without engine objects. The ropes are still the platform's
    // RopeSimulation, so the bare figure is Bullet plus that rope code.
    explicit BareLevel(const Layout& layout) : m_Layout(layout) {
        m_World = std::make_unique<btSoftRigidDynamicsWorld>(&m_Dispatcher, &m_Broadphase, &m_Solver, &m_Configuration,
                                                             &m_SoftSolver);
        // Only active bodies get their bounds recomputed in a step. Static walls are put to sleep
        // when added, so their number does not add this work.
        m_World->setForceUpdateAllAabbs(false);
        m_World->setGravity(btVector3(0, -9.81f, 0));
        btSoftBodyWorldInfo& info = m_World->getWorldInfo();
        // Soft bodies read gravity from this info, not from the world's own setting, so it has to
        // be given twice. Zero densities keep the medium from adding forces to the ropes.
        info.m_gravity = btVector3(0, -9.81f, 0);
        info.air_density = 0;
        info.water_density = 0;
        info.m_sparsesdf.Initialize();
        // The shipped matrix: creature parts and ropes keep apart as in the engine.
        matrix.Set(kCharacterLayer, kCharacterLayer, false);
        matrix.Set(kCharacterLayer, kRopeLayer, false);
        // The matrix must be complete before the loops below, since AddBody reads a body's mask
        // from it at the moment the body is added.
        platform::ActiveLayerMatrix() = matrix;  // the ropes' soft bodies take their filters from it

        for (const Box& wall : layout.walls) AddBody(BoxShape(wall.size), wall.centre, 0, kWallLayer, false);
        for (const Box& piece : layout.pieces) AddBody(BoxShape(piece.size), piece.centre, 0.2f, 0, false);
        for (int i = 0; i < 2; ++i)
            m_Platforms[i] = AddBody(BoxShape(layout.platforms[i].size), layout.platforms[i].centre, 0, kWallLayer, true);
        btRigidBody* body = Part(layout.body, 0.5f, 1, false);
        m_Body = body;
        for (int i = 0; i < 4; ++i) {
            btRigidBody* limb = Part(layout.limbs[i], 0.25f, 0.3f, i == 0);
            if (i == 0) m_HeldLimb = limb;
            auto rope = std::make_unique<platform::RopeSimulation>(
                *m_World, body->getCenterOfMassPosition(), limb->getCenterOfMassPosition(), layout.ropeLength,
                platform::RopeTuning{}, 1u << kRopeLayer);
            rope->AttachToBody(platform::RopeEnd::Start, *body, btVector3(0, 0, 0));
            rope->AttachToBody(platform::RopeEnd::End, *limb, btVector3(0, 0, 0));
            // ProjectAll takes a plain array of pointers, so this list runs parallel to the owning
            // one. The pointers stay good when m_Ropes grows, because only the unique_ptrs move.
            m_RopePointers.push_back(rope.get());
            m_Ropes.push_back(std::move(rope));
        }
        for (int i = 0; i < kWarmUpSteps; ++i) Step();
    }
    // Ropes go first, while the world and the bodies they are tied to still exist. The bodies must
    // then leave the world by hand: members are destroyed in reverse order, so the bodies die
    // before m_World, whose destructor walks over the objects it still holds.
    ~BareLevel() {
        m_Ropes.clear();
        for (auto& body : m_Bodies) m_World->removeRigidBody(body.get());
    }

    void Step() {
        for (int i = 0; i < 2; ++i) {
            btTransform placed(btQuaternion::getIdentity(), ToBullet(PlatformAt(m_Layout, i, m_Steps)));
            m_Platforms[i]->setWorldTransform(placed);
            // Bullet derives a kinematic body's velocity from the gap between its interpolation
            // and world transforms. Setting both makes the gap zero, so the platform is placed
            // anew each step without a velocity, like a position set on a transform.
            m_Platforms[i]->setInterpolationWorldTransform(placed);
            m_World->updateSingleAabb(m_Platforms[i]);
        }
        // Here the interpolation transform is left behind on purpose of the move: the step turns
        // the gap into a velocity, so the limb moves rather than teleports, the counterpart of
        // MovePosition.
        m_HeldLimb->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(HeldLimbAt(m_Layout, m_Steps))));
        for (auto& rope : m_Ropes) rope->BeforeStep(kStep);
        // With zero as the maximum of substeps Bullet makes exactly one step of the full kStep,
        // with no leftover time carried over. The rope calls before and after depend on this
        // one-to-one match.
        m_World->stepSimulation(kStep, 0, kStep);
        platform::RopeSimulation::ProjectAll(*m_World, m_RopePointers.data(), m_RopePointers.size(), kStep);
        for (auto& rope : m_Ropes) rope->AfterStep(kStep);
        ++m_Steps;
    }
    Vector3 BodyPosition() const {
        const btVector3 at = m_Body->getCenterOfMassPosition();
        return {at.x(), at.y(), at.z()};
    }

    platform::LayerCollisionMatrix matrix;

private:
    static btVector3 ToBullet(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
    btCollisionShape* BoxShape(const Vector3& size) {
        const btVector3 half = ToBullet(size) * 0.5f;
        auto shape = std::make_unique<btBoxShape>(half);
        // The margin is 0.04 unless that exceeds half the smallest half extent, which happens for
        // boxes thinner than 0.16. A piece has a half extent of 0.2, so the limit is 0.1 and 0.04
        // stands.
        shape->setMargin(std::min(0.04f, half[half.minAxis()] * 0.5f));
        m_Shapes.push_back(std::move(shape));
        return m_Shapes.back().get();
    }
    // Zero mass makes the body static in Bullet. There is no motion state, so poses are written to
    // and read from the body itself.
    btRigidBody* AddBody(btCollisionShape* shape, const Vector3& at, float mass, int layer, bool kinematic) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo construction(mass, nullptr, shape, inertia);
        construction.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), ToBullet(at));
        auto body = std::make_unique<btRigidBody>(construction);
        if (kinematic) {
            // A body built with zero mass carries the static flag, which has to be cleared for it
            // to count as kinematic.
            body->setCollisionFlags((body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT) &
                                    ~btCollisionObject::CF_STATIC_OBJECT);
        }
        // A body slower than 0.05 in both linear and angular speed may fall asleep. The angular
        // damping below comes to about 0.0488, that is 1 - 1.001^-50; Bullet scales spin by (1 -
        // damping)^dt, so one step divides it by 1.001.
        body->setSleepingThresholds(0.05f, 0.05f);
        // Angular drag 0.05 at 50 Hz, as the engine converts it.
        body->setDamping(0, static_cast<btScalar>(1.0 - std::pow(1.0 + 0.05 * kStep, -1.0 / kStep)));
        m_World->addRigidBody(body.get(), static_cast<int>(1u << layer), static_cast<int>(matrix.Row(layer)));
        // A sleeping kinematic body would get no derived velocity and no new bounds, so it is kept
        // awake for good.
        if (kinematic) body->forceActivationState(DISABLE_DEACTIVATION);
        m_Bodies.push_back(std::move(body));
        return m_Bodies.back().get();
    }
    btRigidBody* Part(const Vector3& at, float radius, float mass, bool kinematic) {
        m_Shapes.push_back(std::make_unique<btSphereShape>(radius));
        btRigidBody* body = AddBody(m_Shapes.back().get(), at, kinematic ? 0 : mass, kCharacterLayer, kinematic);
        body->setLinearFactor(btVector3(1, 1, 0));
        body->setAngularFactor(btVector3(0, 0, 1));
        // Continuous detection starts once a step moves the body more than half its radius: 0.25
        // for the body, which is 12.5 units per second at this step length.
        body->setCcdMotionThreshold(radius * 0.5f);
        body->setCcdSweptSphereRadius(radius * 0.8f);
        return body;
    }

    const Layout& m_Layout;
    // The order of these members matters: the dispatcher and the world hold pointers to those
    // above them, so the world is built after them and destroyed before them.
    btSoftBodyRigidBodyCollisionConfiguration m_Configuration;
    btCollisionDispatcher m_Dispatcher{&m_Configuration};
    btDbvtBroadphase m_Broadphase;
    btSequentialImpulseConstraintSolver m_Solver;
    btDefaultSoftBodySolver m_SoftSolver;
    std::unique_ptr<btSoftRigidDynamicsWorld> m_World;
    // Bullet bodies only point to their shapes, so the shapes are owned here and, being declared
    // earlier, outlive the bodies.
    std::vector<std::unique_ptr<btCollisionShape>> m_Shapes;
    std::vector<std::unique_ptr<btRigidBody>> m_Bodies;
    std::vector<std::unique_ptr<platform::RopeSimulation>> m_Ropes;
    std::vector<platform::RopeSimulation*> m_RopePointers;
    btRigidBody* m_Platforms[2] = {nullptr, nullptr};
    btRigidBody* m_HeldLimb = nullptr;
    btRigidBody* m_Body = nullptr;
    int m_Steps = 0;
};

// Seconds per step from the last BM_LevelStep_Engine run; stays 0 if that benchmark was filtered
// out.
double g_EngineSecondsPerStep = 0;

// Works with any level that has Step and BodyPosition. It keeps its own clock because the mean is
// needed inside the benchmark for the counters and the ratio; reading the body's position at the
// end keeps the result in use.
template <class Level>
double MeasureSteps(benchmark::State& state, Level& level) {
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        level.Step();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    benchmark::DoNotOptimize(level.BodyPosition());
    return seconds / static_cast<double>(state.iterations());
}

void BM_LevelStep_Engine(benchmark::State& state) {
    const Layout layout = MakeLayout(60);
    EngineLevel level(layout);
    g_EngineSecondsPerStep = MeasureSteps(state, level);
    state.counters["us_per_step"] = g_EngineSecondsPerStep * 1e6;
}
// Registered before the bare benchmark, which needs its result.
BENCHMARK(BM_LevelStep_Engine)->Iterations(kMeasuredSteps)->Unit(benchmark::kMicrosecond);

void BM_LevelStep_BareBullet(benchmark::State& state) {
    const Layout layout = MakeLayout(60);
    BareLevel level(layout);
    const double perStep = MeasureSteps(state, level);
    state.counters["us_per_step"] = perStep * 1e6;
    // The ratio is left out when the engine benchmark has not run in this process.
    if (g_EngineSecondsPerStep > 0 && perStep > 0) state.counters["ratio_engine_to_bare"] = g_EngineSecondsPerStep / perStep;
}
BENCHMARK(BM_LevelStep_BareBullet)->Iterations(kMeasuredSteps)->Unit(benchmark::kMicrosecond);

void BM_SphereSweep(benchmark::State& state) {
    const Layout layout = MakeLayout(60);
    EngineLevel level(layout);
    // The mask covers the two platforms as well, since they share the wall layer, but not the
    // pieces on layer 0.
    const std::uint32_t walls = 1u << kWallLayer;
    int direction = 0;
    int hits = 0;
    for (auto _ : state) {
        // Goes round the full circle in 16 directions of 22.5 degrees (16 * 0.3926991 is 2 pi).
        // The world is not stepped in this loop, so every sweep starts from the same body
        // position.
        const float angle = static_cast<float>(direction++ % 16) * 0.3926991f;
        platform::RaycastHit hit;
        hits += platform::Physics::SphereCast(level.BodyPosition(), 0.5f, Vector3(std::cos(angle), std::sin(angle), 0),
                                              hit, platform::Physics::Infinity, walls);
    }
    state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SphereSweep)->Unit(benchmark::kMicrosecond);

// Without a fixed iteration count the library may call this more than once, building a new level
// each time; that and the warm-up fall outside the timed loop.
void BM_StepWalls(benchmark::State& state) {
    const Layout layout = MakeLayout(static_cast<int>(state.range(0)));
    EngineLevel level(layout);
    for (auto _ : state) level.Step();
    state.counters["walls"] = static_cast<double>(layout.walls.size());
}
BENCHMARK(BM_StepWalls)->Arg(60)->Arg(600)->Arg(6000)->Unit(benchmark::kMicrosecond);

}  // namespace
