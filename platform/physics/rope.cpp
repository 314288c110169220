/*
 * Keeps a rope's settings and passes changes to the physics scene, which owns the stepping.
 * Segments, mass, thickness and attachments are reported through RopeChanged, while lengths,
 * stretch and damping are only stored. Length and attachment queries ask the simulation when the
 * link has one and fall back to a stored or neutral answer otherwise.
 */
#include "platform/physics/rope.h"

#include <algorithm>

#include "platform/content/type_registry.h"
#include "platform/core/errors.h"
#include "platform/content/bounded_field_codec.h"
#include "platform/physics/physics_scene.h"

namespace platform {

// The result is never below kTightFactor, so a positive base length cannot shrink to zero through
// the scale.
float Rope::LengthFactor(float stretchingScale) {
    if (!(stretchingScale >= kTightFactor)) return kTightFactor;  // 0, negative (and NaN): pulled tight
    return stretchingScale;
}

Rope::Rope() : m_Link(std::make_unique<RopeLink>()) {}

Rope::~Rope() {
    if (m_Link->scene) m_Link->scene->Remove(*this);
}

void Rope::Reflect(TypeBuilder<Rope>& type) {
    type.Field("restLength", &Rope::m_RestLength)
        .Field("stretchingScale", &Rope::m_StretchingScale)
        .Field("segments", &Rope::m_Segments)
        .Field("mass", &Rope::m_Mass)
        .Field("thickness", &Rope::m_Thickness)
        .Field("swingDamping", &Rope::m_SwingDamping);
}

void Rope::SetStretchingScale(float scale) { m_StretchingScale = scale; }

void Rope::SetRestLength(float length) {
    if (!(length >= 0)) throw ArgumentOutOfRangeException("A rope's rest length cannot be negative.");
    m_RestLength = length;
    // Zero is stored but leaves the base length alone: after 5 and then 0, TargetLength still
    // starts from 5 unless the base is changed elsewhere.
    if (length > 0) m_Link->baseLength = length;
}

void Rope::SetSegments(int segments) {
    if (segments < 1 || segments > 64) throw ArgumentOutOfRangeException("A rope has 1 to 64 segments.");
    m_Segments = segments;
    // Reported only after the new value is stored, so the scene sees the current setting.
    Rebuild();
}

void Rope::SetMass(float mass) {
    if (!(mass > 0)) throw ArgumentOutOfRangeException("A rope's mass must be greater than 0.");
    m_Mass = mass;
    Rebuild();
}

void Rope::SetThickness(float thickness) {
    if (!(thickness > 0)) throw ArgumentOutOfRangeException("A rope's thickness must be greater than 0.");
    m_Thickness = thickness;
    Rebuild();
}

void Rope::SetSwingDamping(float perSecond) {
    if (!(perSecond >= 0)) throw ArgumentOutOfRangeException("A rope's swing damping cannot be negative.");
    m_SwingDamping = perSecond;
}

void Rope::Rebuild() {
    if (m_Link->scene) m_Link->scene->RopeChanged(*this);
}

float Rope::TargetLength() const {
    // The link's base length wins over the field; the field counts only while no positive base has
    // been set.
    const float base = m_Link->baseLength > 0 ? m_Link->baseLength : static_cast<float>(m_RestLength);
    return base * LengthFactor(m_StretchingScale);
}

// The simulation's own rest length can differ from the target, so it is preferred while a
// simulation exists.
float Rope::CurrentRestLength() const {
    return m_Link->simulation ? m_Link->simulation->RestLength() : TargetLength();
}

float Rope::EndDistance() const { return m_Link->simulation ? m_Link->simulation->EndDistance() : 0.0f; }

bool Rope::IsEndAttached(RopeEndKind end) const {
    return m_Link->simulation &&
           m_Link->simulation->IsAttached(end == RopeEndKind::Start ? RopeEnd::Start : RopeEnd::End);
}

void Rope::AttachmentChanged() {
    if (m_Link->scene) m_Link->scene->RopeChanged(*this);
}

void Rope::OnEnable() { PhysicsScene::Of(*this).Add(*this); }

void Rope::OnDisable() {
    if (m_Link->scene) m_Link->scene->Remove(*this);
}

void Rope::OnDestroy() {
    if (m_Link->scene) m_Link->scene->Remove(*this);
}

void Rope::ShowBetweenSteps(float blend) {
    // Equal sizes also keep the indexing below within both lists.
    if (m_PreviousPoints.size() != m_Points.size()) return;  // just built: nothing to blend from
    m_ShownPoints.resize(m_Points.size());
    // A blend of 0 shows the previous step and 1 the latest: from 2 to 4, 0.25 gives 2.5. Results
    // go to a separate list, so the stepped points stay unchanged.
    for (std::size_t i = 0; i < m_Points.size(); ++i)
        m_ShownPoints[i] = m_PreviousPoints[i] + (m_Points[i] - m_PreviousPoints[i]) * blend;
    m_Showing = true;
}

}  // namespace platform
