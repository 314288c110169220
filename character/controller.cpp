/*
 * Turns pointer input into creature moves: a screen position is cast onto the play plane and the
 * point found goes to IMainCharacter. m_State carries a drag from begin to end, and none of the
 * handlers here leaves Fail once it is set.
 */
#include "character/controller.h"

#include "platform/core/errors.h"
#include "platform/render/camera.h"

namespace Main::Control {
namespace {

platform::Ref<IMainCharacter> Required(platform::Ref<IMainCharacter> mainCharacter) {
    if (mainCharacter.IsGone()) throw platform::ArgumentNullException("IMainCharacter has a null value!...");
    return mainCharacter;
}

}  // namespace

Controller::Controller(platform::Ref<IMainCharacter> mainCharacter)
    : m_MainCharacter(Required(std::move(mainCharacter))),
      m_CrossRay(platform::Camera::main(), Physic::NormalAxis::Vertical, 0.0f) {}

void Controller::Fail() { m_State = State::Fail; }

void Controller::OnBeginDrag(Input::InputInfo data) {
    if (m_State != State::Non) return;
    platform::Vector3 point;
    if (!Cast(data.currentPosition(), point)) return;
    m_LastPoint = point;
    // Decided once per drag: when StartMove grabs no limb, the whole drag counts as a cut.
    m_State = m_MainCharacter->StartMove(point) ? State::Move : State::Cut;
}

void Controller::OnDrag(Input::InputInfo data) {
    if (m_State != State::Move && m_State != State::Cut) return;
    platform::Vector3 point;
    if (!Cast(data.currentPosition(), point)) return;
    if (m_State == State::Move)
        m_MainCharacter->Move(point);
    else
        m_MainCharacter->Cut(m_LastPoint, point);
    // Cuts join end to end: points A, B, C give Cut(A, B), then Cut(B, C). A missed cast keeps the
    // old point, so the next cut bridges the gap.
    m_LastPoint = point;
}

void Controller::OnEndDrag(Input::InputInfo) {
    // Without this return, the reset below would turn Fail back into Non and accept input again.
    if (m_State == State::Fail) return;
    if (m_State == State::Move) m_MainCharacter->EndMove();
    m_State = State::Non;
}

void Controller::OnClick(Input::InputInfo data) {
    if (m_State == State::Fail) return;
    platform::Vector3 point;
    if (Cast(data.currentPosition(), point)) m_MainCharacter->MoveTo(point);
}

bool Controller::Cast(platform::Vector3 screenPosition, platform::Vector3& point) {
    m_CrossRay.ThrowRaycast(screenPosition);
    if (!m_CrossRay.isReached()) return false;
    point = m_CrossRay.point();
    return true;
}

}  // namespace Main::Control
