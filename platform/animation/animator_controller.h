#pragma once
// AnimatorController: the data asset an animator plays. It holds parameters (triggers and booleans), and layers of
// states joined by transitions. In content (data/HeadController.json):
//
//   {"type": "AnimatorController",
//    "parameters": [{"name": "Bite", "type": "Trigger"}, {"name": "Die", "type": "Trigger"}],
//    "layers": [{"name": "Base Layer", "defaultState": "Idle",
//      "states": [
//        {"name": "Idle", "motion": {"length": 1, "loop": true, "curves": [...]},
//         "behaviours": [{"type": "AnimatorStateReporter"}],
//         "transitions": [{"to": "Bite", "conditions": [{"parameter": "Bite"}], "duration": 0.1}]},
//        {"name": "Bite", "motion": {...},
//         "transitions": [{"to": "Idle", "hasExitTime": true, "exitTime": 1, "duration": 0.1}]},
//        {"name": "Die", "motion": {...}}],
//      "anyStateTransitions": [{"to": "Die", "conditions": [{"parameter": "Die"}]}]}]}
//
// Transitions:
// - `conditions` must all hold: a trigger is set, a boolean is true ("If", the default) or false ("IfNot").
// - With `hasExitTime`, the transition waits until the state has played to `exitTime` (normalised: 1 is one
//   full play of its clip) and fires as soon as its conditions hold after that. A transition needs an exit time
//   or at least one condition.
// - `duration` is the blend in seconds (0 cuts). Triggers a transition reads are used up when it fires.
// - Transitions from any state are checked before the current state's own, in list order; they do not fire
//   into the state already playing unless `canTransitionToSelf` is set.
// The whole graph is checked when the asset loads: a misspelled state or parameter name fails the load with the
// file, the JSON path and a did-you-mean.
#include <string>
#include <vector>

#include "platform/animation/animation_clip.h"
#include "platform/animation/state_machine_behaviour.h"
#include "platform/content/data_asset.h"
#include "platform/content/enum_names.h"
#include "platform/content/reflect.h"

namespace platform {

enum class AnimatorParameterType { Trigger, Bool };
enum class ConditionMode { If, IfNot };

struct ControllerParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    bool defaultBool = false;
    int nameHash = 0;  // filled when checked

    static void Reflect(TypeBuilder<ControllerParameter>& type);
};

struct TransitionCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    int parameterIndex = -1;  // filled when checked

    static void Reflect(TypeBuilder<TransitionCondition>& type);
};

struct ControllerTransition {
    std::string to;
    std::vector<TransitionCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    float duration = 0.0f;
    bool canTransitionToSelf = false;
    int destination = -1;  // filled when checked

    static void Reflect(TypeBuilder<ControllerTransition>& type);
};

struct ControllerState {
    std::string name;
    float speed = 1.0f;
    AnimationClip motion;  // none: the state holds the pose below it for one second a play
    std::vector<BehaviourDescription> behaviours;
    std::vector<ControllerTransition> transitions;
    int shortNameHash = 0;  // filled when checked
    int fullPathHash = 0;

    static void Reflect(TypeBuilder<ControllerState>& type);
    // Seconds of one play: the clip's length, or 1 for a state without motion.
    float Length() const;
};

struct ControllerLayer {
    std::string name;
    float weight = 1.0f;  // the first layer always counts fully
    std::string defaultState;  // empty: the first state
    std::vector<ControllerState> states;
    std::vector<ControllerTransition> anyStateTransitions;
    int defaultStateIndex = 0;  // filled when checked

    static void Reflect(TypeBuilder<ControllerLayer>& type);
};

class AnimatorController;

// The layers field; checks the whole graph once every field of the asset is read.
struct ControllerLayerList {
    std::vector<ControllerLayer> layers;
    AnimatorController* owner = nullptr;
};

class AnimatorController : public DataAsset {
public:
    AnimatorController() { m_Layers.owner = this; }

    static void Reflect(TypeBuilder<AnimatorController>& type);

    const std::vector<ControllerParameter>& Parameters() const { return m_Parameters; }
    const std::vector<ControllerLayer>& Layers() const { return m_Layers.layers; }
    // Index of the parameter with that name hash, or -1.
    int FindParameter(int nameHash) const;

    // Resolves names to indices and hashes; fails through `context` on a broken graph.
    void Check(LoadContext& context);
    // Checked and playable (an asset without layers never is).
    bool IsChecked() const { return m_Checked; }

private:
    std::vector<ControllerParameter> m_Parameters;
    ControllerLayerList m_Layers;
    bool m_Checked = false;
};

template <>
struct FieldCodec<ControllerLayerList> {
    static void Read(const Json& json, ControllerLayerList& value, LoadContext& context);
    static Json Write(const ControllerLayerList& value, SaveContext& context);
};

}  // namespace platform

GRIPLING_ENUM_NAMES(platform::AnimatorParameterType, {platform::AnimatorParameterType::Trigger, "Trigger"},
                    {platform::AnimatorParameterType::Bool, "Bool"})
GRIPLING_ENUM_NAMES(platform::ConditionMode, {platform::ConditionMode::If, "If"},
                    {platform::ConditionMode::IfNot, "IfNot"})
