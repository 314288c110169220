#pragma once
// Part: a piece of the creature (a limb or the body) with a rigid body that is either driven by the game or
// left to physics.
//
// The kinematic rule: the rigid body is kinematic exactly when the part is dragged (EnableMove), or when it is
// held (IsFreezed) and alive. It is applied after every change through SetEnableMove, SetIsFreezed, Kill, Stop
// and Initialize; Relive and a direct write of `Live` leave the rigid body as it is (the take-apart routine
// relies on that to keep a dead limb held).
//
// While kinematic, UpdateMovement (called by the mover on every physics step) walks the part toward its
// target at `Speed`, first through the way points it was given (MoveAlong), each in turn; a part that is to be
// let go on arrival hands itself back to physics, at rest, in the first step that starts within sqrt(0.05)
// world units of the target (after its way points), raising EndMove just before. Every other change of target
// (Move, holding, letting go, Stop) drops the way points left.
//
// Content: {"type": "Leg", "m_Rigidbody": {"id": "leftHandBody"}, "m_OriginInBody": {"id": "leftHandRest"},
//           "bindTransform": {"id": "leftHandBind"}}
#include <vector>

#include "character/action_event.h"
#include "character/i_part.h"
#include "platform/content/reflect.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/component.h"

namespace Main::Control {

class Part : public platform::Component, public virtual IPart {
public:
    static void Reflect(platform::TypeBuilder<Part>& type);

    // ---- IPart ----
    EventToken SubscribeEndMove(std::function<void()> handler) final { return m_EndMove.Subscribe(std::move(handler)); }
    void UnsubscribeEndMove(EventToken token) final { m_EndMove.Unsubscribe(token); }
    bool EnableMove() const final { return m_EnableMove; }
    void SetEnableMove(bool enableMove) final { ChangeEnableMove(enableMove); }
    bool IsFreezed() const final { return m_IsFreezed && Live; }
    void SetIsFreezed(bool isFreezed) final { ChangeIsFreezed(isFreezed); }
    platform::Vector3 Position() const final { return transform().position(); }
    void Move(platform::Vector3 position, bool freeOnReached = false, float speed = -1) final;
    // As Move, but the part passes through `way`, in order, before it heads for `position` (a way around walls
    // a straight walk would pass through).
    void MoveAlong(std::vector<platform::Vector3> way, platform::Vector3 position, bool freeOnReached, float speed);
    void Kill() final;
    void Relive() final { Live = true; }

    // ---- Driving ----
    // The default speed becomes `speed`, the target becomes where the part stands. `center` is not used.
    virtual void Initialize(float speed, platform::Vector3 center);
    // One physics step of walking toward the target (see the header comment).
    virtual void UpdateMovement(float deltaTime);
    // Target where it stands, not dragged, not held, at rest.
    void Stop();

    float Speed() const { return m_Speed; }
    // The current target.
    platform::Vector3 TargetPosition() const { return m_Position; }
    // The way points still to pass before the target, next first.
    const std::vector<platform::Vector3>& WayPoints() const { return m_Way; }
    bool FreeOnReached() const { return m_FreeOnReached; }
    const platform::Ref<platform::Rigidbody>& Rigidbody() const { return m_Rigidbody; }
    // The point from which the mover tests for walls when it re-places this limb.
    platform::Vector3 bindPosition() const;
    // The limb's rest point on the body.
    platform::Vector3 positionRelatedToBody() const;

    void Awake() override;

    // False once the part is killed. Writing it does not re-apply the kinematic rule.
    bool Live = true;

protected:
    // The kinematic rule.
    virtual bool EnableKinematic() const { return m_EnableMove || (m_IsFreezed && Live); }

    bool m_EnableMove = false;
    bool m_IsFreezed = false;
    platform::Ref<platform::Rigidbody> m_Rigidbody;
    platform::Ref<platform::Transform> m_OriginInBody;
    platform::Ref<platform::Transform> bindTransform;
    bool m_FreeOnReached = false;
    platform::Vector3 m_Position{0, 0, 0};
    std::vector<platform::Vector3> m_Way;
    float m_OriginSpeed = 10;

private:
    void ChangeIsFreezed(bool isActive);
    void ChangeEnableMove(bool isActive);
    void UpdateKinematic();
    void FindRigidbody();
    // True when the part must not be walked this step: dead, or not kinematic.
    bool CheckCanUpdate() const;

    ActionEvent<> m_EndMove;
    float m_Speed = 0;
};

}  // namespace Main::Control
