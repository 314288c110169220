#pragma once
// Executor: waits for a moment (the first frame, being enabled, every frame, a time, a period, a contact with a
// tagged object, or an outside call) and then executes: it runs its actions, its designer-wired event, or both.
//
//   {"type": "Executor", "executeType": "Both", "moment": "EveryTime", "timeValue": 0.5,
//    "components": [{"id": "spawnRock"}], "action": [{"target": {"id": "lamp"}, "operation": "Blink"}]}
//
// In content a component's "type" key names its class, so the field `type` is written "executeType".
//
// Fields, in the order the editor groups them: Executions (type, moment, action, components), Settings
// (timeValue), Settings (colliderTag, colliderMoment), Others (destroyOnFinished).
//
// One execution: the actions in list order (missing or destroyed entries skipped) when type is Components or
// Both, then the event when type is Events or Both; then, with destroyOnFinished and any moment but
// EveryTime, this component (not its object) is removed at the end of the frame. An action that fails ends
// the execution there: later actions, the event and the removal do not happen, and the failure reaches the
// frame loop, which logs it.
//
// The timed moments run one routine started at the first frame. It waits in game time (it stands still while
// the time scale is 0), ends when the executor is destroyed or its object deactivated (disabling the component
// alone does not stop it) and is not started again when the object comes back. A failing action ends it too.
//
// Tag rule for contacts: an other object without a tag ("Untagged" or empty) always counts; a tagged one
// counts only when colliderTag is exactly its tag.
#include <string>

#include "inspector_programming/execute_moments.h"
#include "inspector_programming/executor_chain.h"
#include "platform/content/reflect.h"
#include "platform/scene/component.h"

namespace InspectorProgramming {

class Executor : public platform::Component {
public:
    Executor();
    static void Reflect(platform::TypeBuilder<Executor>& type);

    ExecuteType type = ExecuteType::Events;
    ExecuteMoment moment = ExecuteMoment::OnStarted;
    ExecutionEvent action{*this};
    ActionList components{*this};
    float timeValue = 2.0f;
    std::string colliderTag;
    ColliderMoment colliderMoment = ColliderMoment::Enter;
    bool destroyOnFinished = false;

    // Reactions, overridable.
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnCollisionEnter(const platform::Collision& collision) override;
    void OnCollisionStay(const platform::Collision& collision) override;
    void OnCollisionExit(const platform::Collision& collision) override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerStay(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

    // Runs one execution (see above). An executor already removed after its execution does nothing; one that
    // is called again from inside its own execution (its chain loops back to it) refuses with an
    // invalid-operation error instead of never ending.
    virtual void Execute();

    // Whether a contact with an object carrying `otherTag` counts.
    bool CompareTags(const std::string& otherTag) const;

    // Content only: checks the chain as authored once the file's references are resolved, and logs one
    // error line per problem, naming the file and the JSON path (`where` is "FILE: PATH" of this component).
    void ScheduleChainCheck(platform::LoadContext& context);
    void CheckChain(const std::string& where) const;

private:
    platform::Routine Timer();
    void OnContact(ExecuteMoment contactMoment, ColliderMoment phase, const std::string& otherTag);

    int m_Executing = 0;
    bool m_ChainCheckScheduled = false;
};

}  // namespace InspectorProgramming
