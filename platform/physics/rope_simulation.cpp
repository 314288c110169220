#include "platform/physics/rope_simulation.h"

#include "platform/physics/solid_sweep.h"

#include <algorithm>
#include <cmath>

#include <BulletSoftBody/btSoftBodyHelpers.h>

// ================================================================================================================
// Rope tuning (50 Hz fixed step). Figures printed by the rope tests (tests/platform/physics/rope_test.cpp,
// "[rope figures]" lines), measured on the development machine with Bullet 3.24: a 1 kg body hanging from one
// kinematic limb by a 2 m rope while the limb jerks about at 10 units per second toward a new random point every
// 0.3 s, 30 s of simulated time. The soft-body-only and tether-only figures are from the same scenario built
// directly in Bullet while choosing the design.
//
// Why a tether next to the soft body:
//   Soft-body ropes alone (6 links, 20 position iterations) carry the load through their anchors, which Bullet
//   solves after the rigid bodies. Measured: a rope as heavy as the body held 1.01x at rest but reached 1.5x
//   end to end under the jerking; a 0.2 kg rope reached 2.9x; more iterations or links barely help, because the
//   anchors, not the links, give. So the load goes through a one-sided distance constraint (the tether) that is
//   solved together with the contacts, and the soft body only gives the rope its shape.
//   The tether alone still stretched to 1.4x when the jerking pumped the body up to 50 units per second: a
//   velocity constraint is linear, and a body circling its limb by half a radian a step drifts outward. A
//   projection after the step puts the ends back within 1.01x of the length (mass-weighted, averaged over every
//   rope that pulls a body, and never through a wall: the move is swept and stops at the first solid surface it
//   would enter; at most maxCorrectionSpeed x the step), and removes the outward speed.
//
// Chosen values (RopeTuning defaults):
//   segments 6, positionIterations 20   the shape is smooth enough to draw; more cost without a visible gain
//   mass 0.2 kg                         light enough not to drag a free limb down, heavy enough to sag
//   damping 0.02                        the line calms down within a second once its ends stop
//   end nodes massless, held on the ends the line follows its ends and does not pull on them, so a body at rest
//                                       on a taut rope reads no speed (anchored nodes kept nudging it by 0.02)
//   nodeMargin 0.05                     nodes lie on walls instead of floating 0.25 (Bullet's default) off them
//   maxTension 600 N                    a kinematic limb cannot drag a body through a wall: a wall in the way
//                                       out-pulls the tether, and the rope stretches instead
//   tetherErp 0.5                       half of an excess removed by the solver per step, the rest projected
//   projectionSlack 0.01                the projection leaves 1 % so a taut rope is not nudged every step
//   reelSpeed 4 units/s                 a new length (the stretching scale) is reached smoothly, not in a jerk
//   maxCorrectionSpeed 10 units/s       a rope held long (a wall stopped its body while the limb went on) takes
//                                       the excess back at this speed, from the tether and the projection each:
//                                       taking it all in one step moved the body 7.8 units at once
//   Bodies on ropes: continuous collision whenever a step moves a body more than 0.05, with a swept sphere 0.05
//   thinner than the body (set by the Rigidbody component; compound shapes such as the creature's body with its
//   head are swept by PhysicsScene, Bullet sweeps only convex ones), stops limbs and body tunnelling and leaves
//   them at most 0.05 inside what they hit; rope nodes have no continuous collision, so walls are at least 0.5
//   thick.
//
// Measured with these values:
//   end-to-end length, jerking limb:      at most 1.010x (the projection's limit), mean 0.84x to 0.91x
//   length along the nodes:               at most 1.031x (the node tidying keeps every link near its length)
//   NaN: none. Tunnelling: none; with the limb jerking at 30 units per second beside a 0.5 thick wall and then
//   passing through it (kinematic limbs do), the body's centre got no nearer the face than 0.4 (its swept
//   sphere) and a free limb's no nearer than 0.2
//   a creature (body, four free limbs, four 1.2 ropes) dropped from 6 units onto a floor: every speed below
//   0.01 from 1.5 s on
//   a rope held 4.5 units too long by a wall, the wall then gone: back within 1.05x in 14 frames, no step of
//   the body longer than 0.4 (twice the correction speed times the step)
//   cost: a level-sized world (bench/physics_level.cpp) steps in about 53 us of CPU in bare Bullet with these
//   ropes, 61 us through the engine (1.15x); with continuous collision from a 0.05 move, the speed limits and
//   the drawing between steps, 58 us and 71 us (1.23x) on a machine loaded by other builds
// ================================================================================================================

namespace platform {
namespace {

// A one-sided distance constraint: the distance between the two pivots never grows past `length`; a slack rope
// exerts nothing. Bounded by the tension limit, so walls win against it.
class RopeTether final : public btTypedConstraint {
public:
    RopeTether(btRigidBody& a, btRigidBody& b, const btVector3& pivotA, const btVector3& pivotB)
        : btTypedConstraint(CONTACT_CONSTRAINT_TYPE, a, b), m_PivotA(pivotA), m_PivotB(pivotB) {}

    btScalar length = 1;
    btScalar maxTension = 600;
    btScalar errorReduction = 0.5f;
    btScalar maxCorrectionSpeed = 10;
    btVector3 m_PivotA, m_PivotB;  // in each body's frame (the fixed body's frame is the world)

    void buildJacobian() override {}
    void getInfo1(btConstraintInfo1* info) override {
        const bool anythingMoves = !m_rbA.isStaticOrKinematicObject() || !m_rbB.isStaticOrKinematicObject();
        info->m_numConstraintRows = anythingMoves ? 1 : 0;
        info->nub = 0;
    }
    void getInfo2(btConstraintInfo2* info) override {
        const btVector3 pivotA = m_rbA.getCenterOfMassTransform() * m_PivotA;
        const btVector3 pivotB = m_rbB.getCenterOfMassTransform() * m_PivotB;
        const btVector3 relativeA = pivotA - m_rbA.getCenterOfMassPosition();
        const btVector3 relativeB = pivotB - m_rbB.getCenterOfMassPosition();
        const btVector3 between = pivotB - pivotA;
        const btScalar distance = between.length();
        const btVector3 axis = distance > SIMD_EPSILON ? between / distance : btVector3(0, 1, 0);
        const btVector3 angularA = relativeA.cross(axis);
        const btVector3 angularB = -relativeB.cross(axis);
        for (int i = 0; i < 3; ++i) {
            info->m_J1linearAxis[i] = axis[i];
            info->m_J1angularAxis[i] = angularA[i];
            info->m_J2linearAxis[i] = -axis[i];
            info->m_J2angularAxis[i] = angularB[i];
        }
        // Past the length: remove a share of the excess, no faster than the correction speed (a rope stretched
        // far, by a wall in the way, pulls its body back over several steps instead of hurling it). Short of
        // it: let the ends close the gap within one step but no faster (a rope caught taut at speed stops at its
        // length instead of overshooting).
        const btScalar excess = distance - length;
        info->m_constraintError[0] = excess > 0 ? std::min(info->fps * errorReduction * excess, maxCorrectionSpeed)
                                                : info->fps * excess;
        info->m_lowerLimit[0] = 0;
        info->m_upperLimit[0] = maxTension / info->fps;
        info->cfm[0] = 0;
    }
    void setParam(int, btScalar, int) override {}
    btScalar getParam(int, int) const override { return 0; }
};

constexpr int kTidySweeps = 4;
// A rope at least this share of its length between its ends is taut (its swing is damped).
constexpr btScalar kTautShare = 0.98f;

btScalar InverseMassOf(const btRigidBody* body) {
    if (!body || body->isStaticOrKinematicObject()) return 0;
    return body->getInvMass();
}

}  // namespace

RopeSimulation::RopeSimulation(btSoftRigidDynamicsWorld& world, const btVector3& start, const btVector3& end, float restLength,
                               const RopeTuning& tuning, std::uint32_t layerBits)
    : m_World(world), m_Tuning(tuning) {
    m_Tuning.segments = std::max(1, m_Tuning.segments);
    m_Info.kind = CollisionObjectInfo::Kind::Rope;
    m_Info.layerBits = layerBits;
    m_Info.owner = this;
    const float distance = (end - start).length();
    m_RestLength = restLength > 0 ? restLength : std::max(distance, 0.01f);
    m_TargetRestLength = m_RestLength;

    m_SoftBody = btSoftBodyHelpers::CreateRope(world.getWorldInfo(), start, end, m_Tuning.segments - 1, 0);
    m_SoftBody->setUserPointer(&m_Info);
    m_SoftBody->m_cfg.piterations = std::max(1, m_Tuning.positionIterations);
    m_SoftBody->m_cfg.kDP = m_Tuning.damping;
    m_SoftBody->m_cfg.kDF = 0.3f;
    m_SoftBody->m_materials[0]->m_kLST = 1;
    m_SoftBody->getCollisionShape()->setMargin(m_Tuning.nodeMargin);
    m_NodeMass = m_Tuning.mass / static_cast<float>(m_SoftBody->m_nodes.size());
    for (int i = 0; i < m_SoftBody->m_nodes.size(); ++i) m_SoftBody->setMass(i, m_NodeMass);
    RefreshConstants();
    world.addSoftBody(m_SoftBody, static_cast<int>(layerBits),
                              static_cast<int>(ActiveLayerMatrix().RowsOf(layerBits)));
}

RopeSimulation::~RopeSimulation() {
    if (m_Tether) {
        m_World.removeConstraint(m_Tether);
        delete m_Tether;
    }
    m_World.removeSoftBody(m_SoftBody);
    delete m_SoftBody;
}

btVector3 RopeSimulation::PivotWorld(const EndState& state) const {
    return state.body ? state.body->getCenterOfMassTransform() * state.pivot : state.pivot;
}

// An attached end's node is massless and placed on its pivot before and after every step: the line follows its
// ends and never pushes or pulls them (the tether does all the pulling), so a hanging body comes to rest.
void RopeSimulation::PinNode(int node, const btVector3& at) {
    m_SoftBody->setMass(node, 0);
    RefreshConstants();
    btSoftBody::Node& pinned = m_SoftBody->m_nodes[node];
    pinned.m_x = at;
    pinned.m_q = at;
    pinned.m_v.setZero();
}

void RopeSimulation::UnpinNode(int node) {
    m_SoftBody->setMass(node, m_NodeMass);
    RefreshConstants();
}

void RopeSimulation::AttachToBody(RopeEnd end, btRigidBody& body, const btVector3& localPivot) {
    Detach(end);
    EndState& state = m_Ends[Index(end)];
    state.attached = true;
    state.body = &body;
    state.pivot = localPivot;
    state.lastPlacement = body.getWorldTransform();
    PinNode(NodeOf(end), PivotWorld(state));
    m_SoftBody->m_collisionDisabledObjects.push_back(&body);
    RebuildTether();
    m_SoftBody->activate(true);
    body.activate(true);
}

void RopeSimulation::AttachToPoint(RopeEnd end, const btVector3& worldPoint) {
    Detach(end);
    EndState& state = m_Ends[Index(end)];
    state.attached = true;
    state.body = nullptr;
    state.pivot = worldPoint;
    state.lastPlacement.setIdentity();
    state.lastPlacement.setOrigin(worldPoint);
    PinNode(NodeOf(end), worldPoint);
    RebuildTether();
    m_SoftBody->activate(true);
}

void RopeSimulation::MovePinnedPoint(RopeEnd end, const btVector3& worldPoint) {
    EndState& state = m_Ends[Index(end)];
    if (!state.attached || state.body) return;
    state.pivot = worldPoint;
    if (auto* tether = static_cast<RopeTether*>(m_Tether)) {
        if (end == RopeEnd::Start)
            tether->m_PivotA = worldPoint;
        else
            tether->m_PivotB = worldPoint;
    }
}

void RopeSimulation::Detach(RopeEnd end) {
    EndState& state = m_Ends[Index(end)];
    if (!state.attached) return;
    UnpinNode(NodeOf(end));
    if (state.body) {
        m_SoftBody->m_collisionDisabledObjects.remove(state.body);
        state.body->activate(true);
    }
    state = EndState{};
    RebuildTether();
    m_SoftBody->activate(true);
}

void RopeSimulation::SetLayerBits(std::uint32_t layerBits) {
    if (m_Info.layerBits == layerBits) return;
    m_Info.layerBits = layerBits;
    if (btBroadphaseProxy* proxy = m_SoftBody->getBroadphaseHandle()) {
        proxy->m_collisionFilterGroup = static_cast<int>(layerBits);
        proxy->m_collisionFilterMask = static_cast<int>(ActiveLayerMatrix().RowsOf(layerBits));
        m_World.refreshBroadphaseProxy(m_SoftBody);
    }
}

void RopeSimulation::RebuildTether() {
    if (m_Tether) {
        m_World.removeConstraint(m_Tether);
        delete m_Tether;
        m_Tether = nullptr;
    }
    const EndState& start = m_Ends[0];
    const EndState& finish = m_Ends[1];
    if (!start.attached || !finish.attached) return;
    btRigidBody& bodyA = start.body ? *start.body : btTypedConstraint::getFixedBody();
    btRigidBody& bodyB = finish.body ? *finish.body : btTypedConstraint::getFixedBody();
    if (&bodyA == &bodyB) return;  // both ends on one body (or both pinned): nothing to hold
    auto* tether = new RopeTether(bodyA, bodyB, start.pivot, finish.pivot);
    tether->length = m_RestLength;
    tether->maxTension = m_Tuning.maxTension;
    tether->errorReduction = m_Tuning.tetherErp;
    tether->maxCorrectionSpeed = m_Tuning.maxCorrectionSpeed;
    m_Tether = tether;
    m_World.addConstraint(m_Tether, true);
}

// Bullet recomputes its link constants (rest lengths from where the nodes are) after a mass change; ours are
// computed here instead, with the rest lengths from the rope's length.
void RopeSimulation::RefreshConstants() {
    m_SoftBody->updateConstants();
    ApplyLinkLengths();
    m_SoftBody->m_bUpdateRtCst = false;
}

void RopeSimulation::ApplyLinkLengths() {
    const btScalar link = m_RestLength / static_cast<btScalar>(m_SoftBody->m_links.size());
    for (int i = 0; i < m_SoftBody->m_links.size(); ++i) {
        m_SoftBody->m_links[i].m_rl = link;
        m_SoftBody->m_links[i].m_c1 = link * link;
    }
    if (auto* tether = static_cast<RopeTether*>(m_Tether)) tether->length = m_RestLength;
}

void RopeSimulation::SetTargetRestLength(float length) { m_TargetRestLength = std::max(length, 0.01f); }

void RopeSimulation::BeforeStep(float seconds) {
    if (m_RestLength != m_TargetRestLength) {
        const float reach = m_Tuning.reelSpeed * seconds;
        const float gap = m_TargetRestLength - m_RestLength;
        m_RestLength = std::fabs(gap) <= reach ? m_TargetRestLength : m_RestLength + std::copysign(reach, gap);
        ApplyLinkLengths();
        for (const EndState& state : m_Ends)
            if (state.body) state.body->activate(true);
        m_SoftBody->activate(true);
    }

    // Pinned ends sit on their points; a held end that moved wakes what hangs from it; a rope whose bodies all
    // sleep sleeps too (its anchors would otherwise push velocity into bodies that are not integrated).
    bool anchorMoved = false;
    bool dynamicAwake = false;
    bool hasDynamicEnd = false;
    for (int i = 0; i < 2; ++i) {
        EndState& state = m_Ends[i];
        if (!state.attached) continue;
        btSoftBody::Node& node = m_SoftBody->m_nodes[NodeOf(i == 0 ? RopeEnd::Start : RopeEnd::End)];
        const btVector3 pivot = PivotWorld(state);
        node.m_x = pivot;
        node.m_q = pivot;
        node.m_v.setZero();
        if (!state.body) {
            if (pivot != state.lastPlacement.getOrigin()) anchorMoved = true;
            state.lastPlacement.setOrigin(pivot);
            continue;
        }
        if (state.body->isStaticOrKinematicObject()) {
            const btTransform& now = state.body->getWorldTransform();
            if (now.getOrigin() != state.lastPlacement.getOrigin() ||
                now.getRotation() != state.lastPlacement.getRotation())
                anchorMoved = true;
            state.lastPlacement = now;
        } else {
            hasDynamicEnd = true;
            if (state.body->isActive()) dynamicAwake = true;
        }
    }
    if (anchorMoved) {
        for (const EndState& state : m_Ends)
            if (state.body && !state.body->isStaticOrKinematicObject()) state.body->activate(true);
        dynamicAwake = hasDynamicEnd;
    }
    const bool sleeping = hasDynamicEnd && !dynamicAwake && !anchorMoved;
    if (!sleeping) DampSwing(seconds);
    if (sleeping) {
        if (m_SoftBody->getActivationState() != ISLAND_SLEEPING) {
            for (int i = 0; i < m_SoftBody->m_nodes.size(); ++i) m_SoftBody->m_nodes[i].m_v.setZero();
            m_SoftBody->setActivationState(ISLAND_SLEEPING);
        }
    } else if (m_SoftBody->getActivationState() == ISLAND_SLEEPING) {
        m_SoftBody->activate(true);
    }
}

// A share of the ends' relative speed across a taut rope is taken away before the step, split between the
// ends by their inverse masses: a swing dies down; along the rope, and for a creature falling as one, nothing
// changes.
void RopeSimulation::DampSwing(float seconds) {
    if (!(m_Tuning.swingDamping > 0) || !m_Tether) return;
    const EndState& a = m_Ends[0];
    const EndState& b = m_Ends[1];
    const btScalar weightA = InverseMassOf(a.body), weightB = InverseMassOf(b.body);
    const btScalar total = weightA + weightB;
    if (total <= 0) return;
    const btVector3 pivotA = PivotWorld(a), pivotB = PivotWorld(b);
    const btVector3 between = pivotB - pivotA;
    const btScalar distance = between.length();
    if (distance < m_RestLength * kTautShare || distance < SIMD_EPSILON) return;
    const btVector3 axis = between / distance;
    auto velocityAt = [](const btRigidBody* body, const btVector3& pivot) {
        return body ? body->getVelocityInLocalPoint(pivot - body->getCenterOfMassPosition()) : btVector3(0, 0, 0);
    };
    btVector3 relative = velocityAt(b.body, pivotB) - velocityAt(a.body, pivotA);
    relative -= axis * relative.dot(axis);
    const btScalar share = 1 - std::exp(-m_Tuning.swingDamping * seconds);
    const btVector3 change = relative * share;
    if (weightA > 0)
        a.body->setLinearVelocity(a.body->getLinearVelocity() + change * (weightA / total) * a.body->getLinearFactor());
    if (weightB > 0)
        b.body->setLinearVelocity(b.body->getLinearVelocity() - change * (weightB / total) * b.body->getLinearFactor());
}

void RopeSimulation::AfterStep(float seconds) {
    if (m_SoftBody->getActivationState() == ISLAND_SLEEPING) return;
    TidyNodes(seconds);
}

// Keeps every link within its rest length by moving nodes toward their neighbours, from both ends in turn, and
// gives the moved nodes the velocity of their corrected path (so the line does not spring back). Attached end
// nodes are held on their pivots.
void RopeSimulation::TidyNodes(float seconds) {
    auto& nodes = m_SoftBody->m_nodes;
    const int count = nodes.size();
    if (count < 2) return;
    const btScalar link = m_RestLength / static_cast<btScalar>(count - 1);
    m_Moved.assign(static_cast<std::size_t>(count), 0);
    const bool startHeld = m_Ends[0].attached, endHeld = m_Ends[1].attached;
    if (startHeld) {
        nodes[0].m_x = PivotWorld(m_Ends[0]);
    }
    if (endHeld) {
        nodes[count - 1].m_x = PivotWorld(m_Ends[1]);
    }
    // Pulled to its length or past it between two held ends, a rope is a straight line (links that the sweeps
    // below leave a little long let it sag even then).
    const bool straight = startHeld && endHeld && (nodes[count - 1].m_x - nodes[0].m_x).length() >= m_RestLength;
    if (straight) {
        const btVector3 start = nodes[0].m_x, end = nodes[count - 1].m_x;
        for (int i = 1; i < count - 1; ++i) {
            nodes[i].m_x = start.lerp(end, static_cast<btScalar>(i) / static_cast<btScalar>(count - 1));
            m_Moved[static_cast<std::size_t>(i)] = 1;
        }
    }
    auto pull = [&](int index, int toward) {
        const btVector3 offset = nodes[index].m_x - nodes[toward].m_x;
        const btScalar length = offset.length();
        if (length <= link || length < SIMD_EPSILON) return;
        nodes[index].m_x = nodes[toward].m_x + offset * (link / length);
        m_Moved[static_cast<std::size_t>(index)] = 1;
    };
    const int lastFree = endHeld ? count - 2 : count - 1;
    const int firstFree = startHeld ? 1 : 0;
    // A few sweeps each way: with both ends held one sweep leaves the far links long.
    for (int sweep = 0; sweep < kTidySweeps && !straight; ++sweep) {
        for (int i = 1; i <= lastFree; ++i) pull(i, i - 1);
        for (int i = count - 2; i >= firstFree; --i) pull(i, i + 1);
    }
    if (seconds > 0) {
        const btScalar inverse = 1 / seconds;
        for (int i = 0; i < count; ++i)
            if (m_Moved[static_cast<std::size_t>(i)]) nodes[i].m_v = (nodes[i].m_x - nodes[i].m_q) * inverse;
    }
}

void RopeSimulation::ProjectAll(btSoftRigidDynamicsWorld& world, RopeSimulation* const* ropes, std::size_t count,
                                float seconds) {
    struct Correction {
        btRigidBody* body;
        btVector3 sum;
        int count;
        btScalar longest;  // the farthest the body may be moved this step
    };
    std::vector<Correction> corrections;
    auto add = [&corrections](btRigidBody* body, const btVector3& move, btScalar longest) {
        for (Correction& entry : corrections)
            if (entry.body == body) {
                entry.sum += move;
                ++entry.count;
                entry.longest = std::min(entry.longest, longest);
                return;
            }
        corrections.push_back({body, move, 1, longest});
    };
    for (std::size_t r = 0; r < count; ++r) {
        RopeSimulation& rope = *ropes[r];
        if (!rope.m_Tether) continue;
        const EndState& a = rope.m_Ends[0];
        const EndState& b = rope.m_Ends[1];
        const btVector3 pivotA = rope.PivotWorld(a);
        const btVector3 pivotB = rope.PivotWorld(b);
        const btVector3 between = pivotB - pivotA;
        const btScalar distance = between.length();
        const btScalar limit = rope.m_RestLength * (1 + rope.m_Tuning.projectionSlack);
        if (distance <= limit || distance < SIMD_EPSILON) continue;
        const btScalar weightA = InverseMassOf(a.body), weightB = InverseMassOf(b.body);
        const btScalar total = weightA + weightB;
        if (total <= 0) continue;
        const btVector3 axis = between / distance;
        const btVector3 velocityA =
            a.body ? a.body->getVelocityInLocalPoint(pivotA - a.body->getCenterOfMassPosition()) : btVector3(0, 0, 0);
        const btVector3 velocityB =
            b.body ? b.body->getVelocityInLocalPoint(pivotB - b.body->getCenterOfMassPosition()) : btVector3(0, 0, 0);
        const btScalar separating = (velocityB - velocityA).dot(axis);
        if (separating > 0) {
            if (weightA > 0)
                a.body->setLinearVelocity(a.body->getLinearVelocity() +
                                          axis * (separating * weightA / total) * a.body->getLinearFactor());
            if (weightB > 0)
                b.body->setLinearVelocity(b.body->getLinearVelocity() -
                                          axis * (separating * weightB / total) * b.body->getLinearFactor());
        }
        const btScalar excess = distance - limit;
        const btScalar longest = rope.m_Tuning.maxCorrectionSpeed * seconds;
        if (weightA > 0) add(a.body, axis * (excess * weightA / total), longest);
        if (weightB > 0) add(b.body, -axis * (excess * weightB / total), longest);
    }
    for (Correction& entry : corrections) {
        btVector3 move = entry.sum / static_cast<btScalar>(entry.count);
        move *= entry.body->getLinearFactor();
        // A rope held long (a wall stopped its body) must not take the whole excess back in one step: that was
        // a jump of several units, a teleport. The rest goes in the following steps.
        const btScalar moveLength = move.length();
        if (moveLength > entry.longest) move *= entry.longest / moveLength;
        move *= FreeTravel(world, *entry.body, entry.body->getCenterOfMassPosition(), move, SweepRadiusOf(*entry.body));
        if (move.length2() <= 0) continue;
        btTransform placement = entry.body->getWorldTransform();
        placement.setOrigin(placement.getOrigin() + move);
        entry.body->setWorldTransform(placement);
        entry.body->setInterpolationWorldTransform(placement);
        entry.body->activate(true);
        world.updateSingleAabb(entry.body);
    }
}

void RopeSimulation::CopyPoints(std::vector<btVector3>& points) const {
    const auto& nodes = m_SoftBody->m_nodes;
    points.resize(static_cast<std::size_t>(nodes.size()));
    for (int i = 0; i < nodes.size(); ++i) points[static_cast<std::size_t>(i)] = nodes[i].m_x;
    if (!points.empty()) {
        if (m_Ends[0].attached) points.front() = PivotWorld(m_Ends[0]);
        if (m_Ends[1].attached) points.back() = PivotWorld(m_Ends[1]);
    }
}

btVector3 RopeSimulation::EndPoint(RopeEnd end) const {
    const EndState& state = m_Ends[Index(end)];
    if (state.attached) return PivotWorld(state);
    return m_SoftBody->m_nodes[NodeOf(end)].m_x;
}

float RopeSimulation::EndDistance() const { return (EndPoint(RopeEnd::End) - EndPoint(RopeEnd::Start)).length(); }

float RopeSimulation::PathLength() const {
    std::vector<btVector3> points;
    CopyPoints(points);
    float length = 0;
    for (std::size_t i = 1; i < points.size(); ++i) length += (points[i] - points[i - 1]).length();
    return length;
}

}  // namespace platform
