#pragma once
// Transform: position, rotation and scale of a scene object, local to its parent. Every scene object has one.
// World placement is computed through the parent chain. Any change bumps the change stamp of the transform and
// of every descendant, which is how physics notices moved colliders without a per-object callback.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace platform {

class Transform final : public Component {
public:
    const Vector3& localPosition() const { return m_LocalPosition; }
    const Quaternion& localRotation() const { return m_LocalRotation; }
    const Vector3& localScale() const { return m_LocalScale; }
    void SetLocalPosition(const Vector3& position);
    void SetLocalRotation(const Quaternion& rotation);
    void SetLocalScale(const Vector3& scale);
    Vector3 localEulerAngles() const { return ToEulerDegrees(m_LocalRotation); }
    // Puts back a placement read from localPosition() and localRotation(), exactly as it was (the rotation is
    // not normalised again): an object shown somewhere else for a moment, such as a body drawn between two
    // physics steps, is back bit for bit.
    void RestoreLocalPlacement(const Vector3& position, const Quaternion& rotation);
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(EulerDegrees(degrees)); }

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 lossyScale() const;
    Vector3 eulerAngles() const { return ToEulerDegrees(rotation()); }
    void SetPosition(const Vector3& position);
    void SetRotation(const Quaternion& rotation);
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
    void SetEulerAngles(const Vector3& degrees) { SetRotation(EulerDegrees(degrees)); }
    void Translate(const Vector3& worldOffset) { SetPosition(position() + worldOffset); }

    Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
    Vector3 up() const { return rotation() * Vector3(0, 1, 0); }
    Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }

    Matrix4 localToWorldMatrix() const;
    Matrix4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const { return glm::inverse(rotation()) * world; }

    // Hierarchy. Re-parenting keeps the world placement unless told otherwise.
    Transform* parent() const { return m_Parent; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(m_Children.size()); }
    Transform& GetChild(int index) const;
    const std::vector<Transform*>& children() const { return m_Children; }
    // A descendant by name, or a path of names separated by '/'; nullptr when missing.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    Transform& root();
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);

    // Changes whenever this transform's world placement may have changed.
    std::uint64_t ChangeStamp() const { return m_ChangeStamp; }

private:
    friend class GameObject;
    friend class Engine;
    void MarkChanged();

    Vector3 m_LocalPosition{0, 0, 0};
    Quaternion m_LocalRotation{1, 0, 0, 0};
    Vector3 m_LocalScale{1, 1, 1};
    Transform* m_Parent = nullptr;
    std::vector<Transform*> m_Children;
    std::uint64_t m_ChangeStamp = 0;
};

}  // namespace platform
