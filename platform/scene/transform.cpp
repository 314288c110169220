/*
 * Stores placement relative to the parent and works out world placement on demand by walking up
 * the parent chain, so no cached world value can go stale. The local setters write their field and
 * end in MarkChanged, which stamps the whole subtree; the world setters convert through the parent
 * and then call the local ones. Re-parenting and reordering edit the child list of the parent,
 * which must stay in step with m_Parent because upward walks use the one and downward walks the
 * other.
 */
#include "platform/scene/transform.h"

#include <algorithm>

#include "platform/core/errors.h"
#include "platform/scene/game_object.h"

namespace platform {
namespace {
// Neither atomic nor locked, so transforms must not be changed from two threads at once. The first
// stamp given out is 1, which differs from the 0 a new transform starts with.
std::uint64_t s_ChangeCounter = 0;
}

void Transform::MarkChanged() {
    // One counter for all transforms, so a stamp never repeats after a change.
    const std::uint64_t stamp = ++s_ChangeCounter;
    m_ChangeStamp = stamp;
    if (m_Children.empty()) return;  // the common case, without allocating
    // An explicit stack instead of recursion, so a deep hierarchy does not use up the call stack.
    // The visiting order is free, since the whole subtree gets the same stamp.
    std::vector<Transform*> pending{this};
    while (!pending.empty()) {
        Transform* at = pending.back();
        pending.pop_back();
        at->m_ChangeStamp = stamp;
        pending.insert(pending.end(), at->m_Children.begin(), at->m_Children.end());
    }
}

void Transform::SetLocalPosition(const Vector3& position) {
    m_LocalPosition = position;
    MarkChanged();
}
void Transform::SetLocalRotation(const Quaternion& rotation) {
    // Rotation code here assumes unit length; normalising on the way in keeps rounding from
    // building up when a rotation is read, multiplied and set again.
    m_LocalRotation = glm::normalize(rotation);
    MarkChanged();
}
void Transform::RestoreLocalPlacement(const Vector3& position, const Quaternion& rotation) {
    m_LocalPosition = position;
    m_LocalRotation = rotation;
    // Stamps even when the values equal the present ones, so putting a placement back still looks
    // like a change to whoever compares stamps.
    MarkChanged();
}

void Transform::SetLocalScale(const Vector3& scale) {
    m_LocalScale = scale;
    MarkChanged();
}

Matrix4 Transform::localToWorldMatrix() const {
    // Read from right to left: scale, then rotate, then translate. With scale 2, no rotation and
    // position (5, 0, 0), the point (1, 0, 0) ends at (7, 0, 0).
    Matrix4 local = glm::translate(Matrix4(1.0f), m_LocalPosition) * glm::mat4_cast(m_LocalRotation) *
                    glm::scale(Matrix4(1.0f), m_LocalScale);
    return m_Parent ? m_Parent->localToWorldMatrix() * local : local;
}

Matrix4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::position() const {
    return m_Parent ? m_Parent->TransformPoint(m_LocalPosition) : m_LocalPosition;
}

Quaternion Transform::rotation() const {
    // Normalised at each level so that rounding does not grow with the depth of the chain.
    return m_Parent ? glm::normalize(m_Parent->rotation() * m_LocalRotation) : m_LocalRotation;
}

Vector3 Transform::lossyScale() const {
    // A product per axis that ignores rotation, so it is inexact below a rotated child of an
    // unevenly scaled parent. Under a parent scaled (2, 1, 1), a child turned 90 degrees about z
    // still reports 2 on x, though its own x axis now lies along the parent's unstretched y.
    return m_Parent ? m_Parent->lossyScale() * m_LocalScale : m_LocalScale;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    const Vector3 inParent = m_LocalPosition + m_LocalRotation * (m_LocalScale * local);
    return m_Parent ? m_Parent->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    // Undoes the chain from the root down: the ancestors first, then this transform's translation,
    // rotation and scale, the reverse of TransformPoint.
    const Vector3 inParent = m_Parent ? m_Parent->InverseTransformPoint(world) : world;
    const Vector3 unrotated = glm::inverse(m_LocalRotation) * (inParent - m_LocalPosition);
    // An axis scaled to 0 has no inverse; it yields 0 rather than infinity or NaN. With scale (2,
    // 0, 1), an unrotated offset of (4, 3, 1) becomes (2, 0, 1).
    auto safeDivide = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return {safeDivide(unrotated.x, m_LocalScale.x), safeDivide(unrotated.y, m_LocalScale.y),
            safeDivide(unrotated.z, m_LocalScale.z)};
}

void Transform::SetPosition(const Vector3& position) {
    SetLocalPosition(m_Parent ? m_Parent->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(const Quaternion& rotation) {
    // World rotation is parent times local, so the parent's inverse has to stand on the left.
    SetLocalRotation(m_Parent ? glm::inverse(m_Parent->rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_Parent) return;
    // A cycle would make the walks along m_Parent, such as root() or position(), run without end.
    // The check comes before any change, so a refused call leaves the hierarchy as it was.
    if (parent && (parent == this || parent->IsChildOf(*this)))
        throw InvalidOperationException("A transform cannot become a child of itself or of its descendant.");
    // World placement and activity have to be read while the old parent is still linked; after
    // m_Parent changes they would describe the new place.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();
    const bool wasActive = gameObject().activeInHierarchy();
    if (m_Parent) {
        auto& siblings = m_Parent->m_Children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    m_Parent = parent;
    ++GameObject::s_ActivityEpoch;
    // The transform joins as the last sibling; SetSiblingIndex can move it afterwards.
    if (parent) parent->m_Children.push_back(this);
    if (worldPositionStays) {
        m_LocalPosition = parent ? parent->InverseTransformPoint(worldPosition) : worldPosition;
        m_LocalRotation = parent ? glm::normalize(glm::inverse(parent->rotation()) * worldRotation) : worldRotation;
        const Vector3 parentScale = parent ? parent->lossyScale() : Vector3(1.0f);
        // Unlike InverseTransformPoint, a zero divisor keeps the world scale as the local one, so
        // the object's size is not lost. World scale 3 under parent scale 2 gives 1.5, under
        // parent scale 0 it gives 3.
        auto safeDivide = [](float a, float b) { return b == 0.0f ? a : a / b; };
        m_LocalScale = {safeDivide(worldScale.x, parentScale.x), safeDivide(worldScale.y, parentScale.y),
                        safeDivide(worldScale.z, parentScale.z)};
    }
    MarkChanged();
    // Comes last, when both child lists and the placement already agree with the new parent.
    gameObject().HierarchyActivityMayHaveChanged(wasActive);
}

Transform& Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) throw ArgumentOutOfRangeException("Transform child out of bounds");
    return *m_Children[static_cast<std::size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
    // Without a slash this is npos, and substr then takes the whole path as the head. Names are
    // compared with direct children, so a deeper object needs its full path.
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* child : m_Children) {
        if (child->gameObject().Name() != head) continue;
        if (slash == std::string_view::npos) return child;
        // Siblings may share a name: when the rest of the path is missing below one of them, the
        // search goes on to the next.
        if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // Starts at this transform, so a transform counts as a child of itself.
    for (const Transform* at = this; at; at = at->m_Parent)
        if (at == &ancestor) return true;
    return false;
}

Transform& Transform::root() {
    Transform* at = this;
    while (at->m_Parent) at = at->m_Parent;
    return *at;
}

int Transform::GetSiblingIndex() const {
    if (!m_Parent) return 0;
    const auto& siblings = m_Parent->m_Children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!m_Parent) return;
    auto& siblings = m_Parent->m_Children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // Clamped after the removal, so the index refers to the list without this transform. Among
    // four siblings, index 9 becomes 3, the last place.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

}  // namespace platform
