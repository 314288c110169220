#pragma once
// RopeSimulation: one rope in a Bullet soft-rigid world, in Bullet terms (the Rope component drives it). Internal to
// platform/physics and the benchmarks.
//
// A rope is two things that move together (the reasons and the measured figures are in rope_simulation.cpp):
//   - a tether: a one-sided distance constraint between its two ends, solved with the rigid bodies and their
//     contacts, plus a position projection after the step; it carries the load and keeps the length;
//   - a soft-body line of nodes whose end nodes are held on the ends: the rope's shape (sag, swing, lying on
//     walls), which the renderer draws. The line follows the ends and does not pull on them.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/physics/physics_world.h"

namespace platform {

enum class RopeEnd { Start = 0, End = 1 };

struct RopeTuning {
    int segments = 6;                   // soft-body links
    int positionIterations = 20;        // soft-body position solver passes per step
    float mass = 0.2f;                  // the whole soft-body line, kilograms
    float damping = 0.02f;              // soft-body velocity damping per step (0..1)
    float nodeMargin = 0.05f;           // collision thickness of the nodes against walls
    float maxTension = 600.0f;          // newtons the tether may pull with in one step
    float tetherErp = 0.5f;             // share of a length excess the tether removes in one step
    float projectionSlack = 0.01f;      // excess (share of the length) left before the projection steps in
    float reelSpeed = 4.0f;             // units per second the length follows a new target length
    float maxCorrectionSpeed = 10.0f;   // units per second a length excess is taken back at, at most
    float swingDamping = 0.0f;          // per second: the ends' speed across a taut rope, relative to each other
};

class RopeSimulation {
public:
    // A straight rope from `start` to `end` whose rest length is `restLength` (<= 0: the distance between).
    RopeSimulation(btSoftRigidDynamicsWorld& world, const btVector3& start, const btVector3& end, float restLength,
                   const RopeTuning& tuning, std::uint32_t layerBits);
    ~RopeSimulation();
    RopeSimulation(const RopeSimulation&) = delete;
    RopeSimulation& operator=(const RopeSimulation&) = delete;

    // Pins an end to a body at a point in the body's frame, or to a fixed world point (moved by MovePinnedPoint).
    void AttachToBody(RopeEnd end, btRigidBody& body, const btVector3& localPivot);
    void AttachToPoint(RopeEnd end, const btVector3& worldPoint);
    void MovePinnedPoint(RopeEnd end, const btVector3& worldPoint);
    // Frees an end: it hangs from the rest of the rope.
    void Detach(RopeEnd end);
    bool IsAttached(RopeEnd end) const { return m_Ends[Index(end)].attached; }
    const btRigidBody* AttachedBody(RopeEnd end) const { return m_Ends[Index(end)].body; }
    void SetLayerBits(std::uint32_t layerBits);

    // The length the rope reels toward (at tuning.reelSpeed), and the length it has now.
    void SetTargetRestLength(float length);
    float TargetRestLength() const { return m_TargetRestLength; }
    void SetSwingDamping(float perSecond) { m_Tuning.swingDamping = perSecond; }
    float RestLength() const { return m_RestLength; }

    // Around each world step: reel and wake before it; tidy the nodes after it (after ProjectAll).
    void BeforeStep(float seconds);
    void AfterStep(float seconds);
    // After the world step of `seconds`, before AfterStep: brings the ends of every rope back toward their
    // length (see rope_simulation.cpp), averaging where several ropes pull one body, and moving no body further
    // than maxCorrectionSpeed allows in the step.
    static void ProjectAll(btSoftRigidDynamicsWorld& world, RopeSimulation* const* ropes, std::size_t count,
                           float seconds);

    // Node positions from the start end to the end end; attached ends sit exactly on their pivots.
    void CopyPoints(std::vector<btVector3>& points) const;
    btVector3 EndPoint(RopeEnd end) const;
    // Straight distance between the ends and the length along the nodes.
    float EndDistance() const;
    float PathLength() const;

    btSoftBody& SoftBody() { return *m_SoftBody; }
    const RopeTuning& Tuning() const { return m_Tuning; }

private:
    struct EndState {
        bool attached = false;
        btRigidBody* body = nullptr;  // nullptr with attached: pinned to a world point
        btVector3 pivot{0, 0, 0};     // in the body's frame, or the world point
        btTransform lastPlacement = btTransform::getIdentity();
    };
    static int Index(RopeEnd end) { return end == RopeEnd::Start ? 0 : 1; }
    int NodeOf(RopeEnd end) const { return end == RopeEnd::Start ? 0 : m_SoftBody->m_nodes.size() - 1; }
    btVector3 PivotWorld(const EndState& state) const;
    void PinNode(int node, const btVector3& at);
    void UnpinNode(int node);
    void RebuildTether();
    void ApplyLinkLengths();
    void RefreshConstants();
    void TidyNodes(float seconds);
    void DampSwing(float seconds);

    btSoftRigidDynamicsWorld& m_World;
    RopeTuning m_Tuning;
    CollisionObjectInfo m_Info;
    btSoftBody* m_SoftBody = nullptr;
    btTypedConstraint* m_Tether = nullptr;
    EndState m_Ends[2];
    float m_RestLength = 1;
    float m_TargetRestLength = 1;
    float m_NodeMass = 0;
    std::vector<unsigned char> m_Moved;  // scratch for TidyNodes
};

}  // namespace platform
