/*
 * Turns scene callbacks into executions: each callback compares the configured moment (for
 * contacts also the phase and the tag) and calls Execute on a match, while the two timed moments
 * go through a routine begun in Start. Execute is where the actions, the event and the
 * self-removal happen. The counter it raises for its duration is how it notices a chain that leads
 * back to it.
 */
#include "inspector_programming/executor.h"

#include "inspector_programming/component_action.h"
#include "platform/content/type_builder.h"
#include "platform/core/errors.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/scene/engine.h"

namespace InspectorProgramming {
namespace {

// Counts an execution under way for its length, also when an action fails.
class ExecutingScope {
public:
    explicit ExecutingScope(int& depth) : m_Depth(depth) { ++m_Depth; }
    // Runs during stack unwinding too, so after a failed action the counter is back at 0 and the
    // executor can be executed again.
    ~ExecutingScope() { --m_Depth; }
    // A copy would lower the counter twice for one raise.
    ExecutingScope(const ExecutingScope&) = delete;
    ExecutingScope& operator=(const ExecutingScope&) = delete;

private:
    int& m_Depth;
};

// The tag of the other collider's object (a collider that went during the step has none).
std::string TagOf(const platform::Collision& collision) {
    const platform::GameObject* other = collision.gameObject.Get();
    // The empty tag passes CompareTags, so a contact whose object is gone still counts.
    return other ? other->tag() : std::string();
}

}  // namespace

Executor::Executor() = default;

void Executor::Reflect(platform::TypeBuilder<Executor>& type) {
    // CalledExecutors compares the operation name "Execute" as text, so renaming it here alone
    // would hide loops from the chain check.
    type.Field("executeType", &Executor::type)
        .Field("moment", &Executor::moment)
        .Field("action", &Executor::action)
        .Field("components", &Executor::components)
        .Field("timeValue", &Executor::timeValue)
        .Field("colliderTag", &Executor::colliderTag)
        .Field("colliderMoment", &Executor::colliderMoment)
        .Field("destroyOnFinished", &Executor::destroyOnFinished)
        .Operation("Execute", &Executor::Execute);
}

void Executor::OnEnable() {
    if (moment == ExecuteMoment::OnEnable) Execute();
}

void Executor::Start() {
    if (moment == ExecuteMoment::OnStarted) Execute();
    if (moment == ExecuteMoment::AfterTime || moment == ExecuteMoment::EveryTime) StartRoutine(Timer());
}

void Executor::Update() {
    if (moment == ExecuteMoment::OnUpdate) Execute();
}

platform::Routine Executor::Timer() {
    // AfterTime passes through the body once. EveryTime repeats it, and the wait comes first: with
    // timeValue 0.5 the first execution comes after half a second. The moment is read again after
    // each execution, so changing it ends the repetition.
    do {
        co_await platform::WaitForSeconds{timeValue};
        Execute();
    } while (moment == ExecuteMoment::EveryTime);
}

void Executor::OnCollisionEnter(const platform::Collision& collision) {
    OnContact(ExecuteMoment::Collision, ColliderMoment::Enter, TagOf(collision));
}
void Executor::OnCollisionStay(const platform::Collision& collision) {
    OnContact(ExecuteMoment::Collision, ColliderMoment::Stay, TagOf(collision));
}
void Executor::OnCollisionExit(const platform::Collision& collision) {
    OnContact(ExecuteMoment::Collision, ColliderMoment::Exit, TagOf(collision));
}
void Executor::OnTriggerEnter(platform::Collider& other) {
    OnContact(ExecuteMoment::Trigger, ColliderMoment::Enter, other.gameObject().tag());
}
void Executor::OnTriggerStay(platform::Collider& other) {
    OnContact(ExecuteMoment::Trigger, ColliderMoment::Stay, other.gameObject().tag());
}
void Executor::OnTriggerExit(platform::Collider& other) {
    OnContact(ExecuteMoment::Trigger, ColliderMoment::Exit, other.gameObject().tag());
}

void Executor::OnContact(ExecuteMoment contactMoment, ColliderMoment phase, const std::string& otherTag) {
    if (moment == contactMoment && colliderMoment == phase && CompareTags(otherTag)) Execute();
}

bool Executor::CompareTags(const std::string& otherTag) const {
    // With colliderTag "Player", the tags "" , "Untagged" and "Player" count and "Enemy" does not.
    // With an empty colliderTag no tagged object counts.
    if (otherTag.empty() || otherTag == "Untagged") return true;
    return colliderTag == otherTag;
}

void Executor::Execute() {
    // Removal waits for the end of the frame, so another callback can still arrive after the last
    // execution.
    if (IsDestroying()) return;
    // Tested before the scope below is entered, so a refused call leaves the outer execution's
    // count as it was.
    if (m_Executing > 0)
        throw platform::InvalidOperationException("Executor on '" + gameObject().Name() +
                                                  "' was called again while it executes: its chain loops back to it");
    ExecutingScope executing(m_Executing);
    // Goes by index and reads the size each round, because an action that adds entries could
    // invalidate an iterator; entries added at the end run in this same pass.
    if (type == ExecuteType::Components || type == ExecuteType::Both)
        for (std::size_t index = 0; index < components.size(); ++index) {
            // A copy: an action may change the list or destroy itself while it runs.
            const platform::Ref<ComponentAction> entry = components[index];
            if (ComponentAction* component = entry.Get(); component && !component->IsDestroying()) component->Invoke();
        }
    if (type == ExecuteType::Events || type == ExecuteType::Both) action.Invoke();
    // EveryTime is exempt, since removal would end its routine after the first period.
    if (destroyOnFinished && moment != ExecuteMoment::EveryTime) platform::Engine::Current().Destroy(*this);
}

}  // namespace InspectorProgramming
