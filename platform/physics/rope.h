#pragma once
// Rope: a simulated rope between two RopeAttachment components (typically the creature's body and one limb).
// A simulated body hangs and swings on it; a kinematic body goes where it is put and drags the rope and what
// hangs from it. Destroying an attachment frees that end at once. How the rope is built and tuned is written in
// rope_simulation.cpp.
//
// Length: `restLength` (0: the distance between the two ends when the rope is made) times the factor from the
// stretching scale, which may change at run time; the rope reels to a new length at 4 units per second.
//   stretching scale s >= 0.1   factor s: 1 the authored length, 0.5 half as long (pulls in), 2 twice (slack)
//   s < 0.1 (0 or negative)     factor 0.1: pulled tight, as short as the rope gets (-3 reads "pulled tight")
//
// Its points, from the start end to the far end, are kept for its renderer (IRopePoints).
//
// Content fields: "restLength" (0), "stretchingScale" (1), "segments" (6), "mass" (0.2 kg of rope),
// "thickness" (0.05, the nodes' collision radius against walls), "swingDamping" (0: per second, how fast a taut
// rope's ends lose their speed across it relative to each other, the friction that brings a hanging body to
// rest; a whole creature falling together keeps its speed). The rope's object's layer decides which
// colliders its nodes lie on.
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/content/bounded_field.h"
#include "platform/scene/rope_points.h"
#include "platform/scene/component.h"

namespace platform {

template <class T>
class TypeBuilder;
class RopeAttachment;
struct RopeLink;

enum class RopeEndKind { Start = 0, End = 1 };

class Rope final : public Component, public IRopePoints {
public:
    // The shortest a rope gets, as a factor of its rest length.
    static constexpr float kTightFactor = 0.1f;
    // The length factor for a stretching scale (see above).
    static float LengthFactor(float stretchingScale);

    Rope();
    ~Rope() override;
    static void Reflect(TypeBuilder<Rope>& type);

    float stretchingScale() const { return m_StretchingScale; }
    void SetStretchingScale(float scale);
    float restLength() const { return m_RestLength; }
    void SetRestLength(float length);
    int segments() const { return m_Segments; }
    void SetSegments(int segments);
    float mass() const { return m_Mass; }
    void SetMass(float mass);
    float thickness() const { return m_Thickness; }
    void SetThickness(float thickness);
    float swingDamping() const { return m_SwingDamping; }
    void SetSwingDamping(float perSecond);

    // The length the rope is reeling toward (rest length times the stretching factor), and its length now.
    float TargetLength() const;
    float CurrentRestLength() const;
    // The straight distance between the two ends now.
    float EndDistance() const;
    bool IsEndAttached(RopeEndKind end) const;

    // The points after the latest physics step (empty until the rope is in a world).
    const std::vector<Vector3>& Points() const { return m_Points; }
    // What is drawn: the points after the latest step, or between the last two steps while the physics shows
    // its bodies between steps (IPhysicsSystem::ShowBetweenSteps).
    void GetRopePoints(std::vector<Vector3>& points) const override { points = m_Showing ? m_ShownPoints : m_Points; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Physics internals.
    RopeLink& Link() const { return *m_Link; }
    std::vector<Vector3>& MutablePoints() { return m_Points; }
    // The points before the latest step (as many as after it, or none).
    std::vector<Vector3>& MutablePreviousPoints() { return m_PreviousPoints; }
    // Shows the points `blend` of the way from before the latest step to after it, until ShowSimulated.
    void ShowBetweenSteps(float blend);
    void ShowSimulated() { m_Showing = false; }
    void AttachmentChanged();

private:
    void Rebuild();
    friend class PhysicsScene;
    std::unique_ptr<RopeLink> m_Link;
    float m_StretchingScale = 1;
    BoundedFloat<NonNegativeNumber> m_RestLength{0};
    BoundedInt<1, 64> m_Segments{6};
    BoundedFloat<PositiveNumber> m_Mass{0.2f};
    BoundedFloat<PositiveNumber> m_Thickness{0.05f};
    BoundedFloat<NonNegativeNumber> m_SwingDamping{0};
    std::vector<Vector3> m_Points;
    std::vector<Vector3> m_PreviousPoints;
    std::vector<Vector3> m_ShownPoints;
    bool m_Showing = false;
};

}  // namespace platform
