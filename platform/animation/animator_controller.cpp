/*
 * Gives the controller's types their JSON field names, then turns a loaded controller into a
 * checked one. Reading the layer list schedules AnimatorController::Check, which runs once every
 * field is in and works through the parameters first, then each layer's states, then its
 * transitions. On the way it rejects bad data under a path that points at the offending element.
 * It also fills in what the file does not hold: name hashes, indexes in place of names, and
 * rotations converted from Euler angles. Lookups by hash or index therefore depend on Check having
 * run.
 */
#include "platform/animation/animator_controller.h"

#include <algorithm>
#include <set>

#include "platform/animation/animator.h"
#include "platform/content/type_builder.h"

namespace platform {

// nameHash is not a field, because Check derives it from the name. The JSON key "default" maps to
// defaultBool.
void ControllerParameter::Reflect(TypeBuilder<ControllerParameter>& type) {
    type.Field("name", &ControllerParameter::name)
        .Field("type", &ControllerParameter::type)
        .Field("default", &ControllerParameter::defaultBool);
}

void TransitionCondition::Reflect(TypeBuilder<TransitionCondition>& type) {
    type.Field("parameter", &TransitionCondition::parameter).Field("mode", &TransitionCondition::mode);
}

// Only the destination's name is stored; Check resolves `to` into the index `destination`.
void ControllerTransition::Reflect(TypeBuilder<ControllerTransition>& type) {
    type.Field("to", &ControllerTransition::to)
        .Field("conditions", &ControllerTransition::conditions)
        .Field("hasExitTime", &ControllerTransition::hasExitTime)
        .Field("exitTime", &ControllerTransition::exitTime)
        .Field("duration", &ControllerTransition::duration)
        .Field("canTransitionToSelf", &ControllerTransition::canTransitionToSelf);
}

void ControllerState::Reflect(TypeBuilder<ControllerState>& type) {
    type.Field("name", &ControllerState::name)
        .Field("speed", &ControllerState::speed)
        .Field("motion", &ControllerState::motion)
        .Field("behaviours", &ControllerState::behaviours)
        .Field("transitions", &ControllerState::transitions);
}

// The result is always above zero: a clip whose length is still 0 after CheckClip, having no
// curves or only keys at time 0, counts as one second.
float ControllerState::Length() const { return motion.length > 0.0f ? motion.length : 1.0f; }

void ControllerLayer::Reflect(TypeBuilder<ControllerLayer>& type) {
    type.Field("name", &ControllerLayer::name)
        .Field("weight", &ControllerLayer::weight)
        .Field("defaultState", &ControllerLayer::defaultState)
        .Field("states", &ControllerLayer::states)
        .Field("anyStateTransitions", &ControllerLayer::anyStateTransitions);
}

// "layers" goes through the ControllerLayerList codec below, and reading that field is what
// schedules Check.
void AnimatorController::Reflect(TypeBuilder<AnimatorController>& type) {
    type.Field("parameters", &AnimatorController::m_Parameters).Field("layers", &AnimatorController::m_Layers);
}

// Linear search that returns the first match, or -1 when no parameter has the hash. The hashes are
// the ones Check stores.
int AnimatorController::FindParameter(int nameHash) const {
    for (std::size_t i = 0; i < m_Parameters.size(); ++i)
        if (m_Parameters[i].nameHash == nameHash) return static_cast<int>(i);
    return -1;
}

namespace {


// Validates one state's clip and completes it: builds the rotations of rotation curves and works
// out a length that was left at 0.
void CheckClip(AnimationClip& clip, LoadContext& context) {
    LoadContext::PathScope motionScope(context, ".motion");
    if (clip.length < 0.0f) {
        LoadContext::PathScope scope(context, ".length");
        context.Fail("expected a length of zero or more seconds");
    }
    float lastKey = 0.0f;
    for (std::size_t c = 0; c < clip.curves.size(); ++c) {
        LoadContext::PathScope curveScope(context, ".curves");
        LoadContext::PathScope indexScope(context, c);
        TransformCurve& curve = clip.curves[c];
        LoadContext::PathScope keysScope(context, ".keys");
        if (curve.keys.empty()) context.Fail("expected at least one key");
        for (std::size_t k = 0; k < curve.keys.size(); ++k) {
            // Only a key earlier than its predecessor is refused, so times 0, 0.5, 0.5 pass while
            // 0, 0.5, 0.4 fail at index 2.
            if (curve.keys[k].time < 0.0f || (k > 0 && curve.keys[k].time < curve.keys[k - 1].time)) {
                LoadContext::PathScope keyScope(context, k);
                context.Fail("expected key times of zero or more, in increasing order");
            }
        }
        // Needs at least one key, so this relies on the Fail for an empty curve not returning.
        // Keys are in time order, which makes the last one the curve's latest.
        lastKey = std::max(lastKey, curve.keys.back().time);
        // Kept parallel to `keys`, one rotation for each key, and empty for other properties.
        // Clearing first stops a second check from appending duplicates.
        curve.rotations.clear();
        if (curve.property == CurveProperty::LocalRotation)
            for (const Keyframe& key : curve.keys) curve.rotations.push_back(EulerDegrees(key.value));
    }
    // A length of 0 means "up to the last key of the longest curve": curves ending at 0.5 and 1.25
    // give 1.25. An explicit length is kept even if keys lie beyond it.
    if (clip.length == 0.0f) clip.length = lastKey;
}

}  // namespace

// The order matters: conditions are resolved against the parameter names, and full path hashes
// need the final layer name.
void AnimatorController::Check(LoadContext& context) {
    std::vector<std::string> parameterNames;
    {
        // The enclosing block ends this scope before ".layers" is opened, so layer errors are not
        // reported beneath ".parameters".
        LoadContext::PathScope scope(context, ".parameters");
        for (std::size_t p = 0; p < m_Parameters.size(); ++p) {
            LoadContext::PathScope index(context, p);
            ControllerParameter& parameter = m_Parameters[p];
            if (parameter.name.empty()) context.Fail("expected a parameter name");
            if (std::find(parameterNames.begin(), parameterNames.end(), parameter.name) != parameterNames.end())
                context.Fail("the parameter \"" + parameter.name + "\" is declared twice");
            // Uses the same hash function that Animator offers to callers, so a hash made from the
            // name there matches this one.
            parameter.nameHash = Animator::StringToHash(parameter.name);
            parameterNames.push_back(parameter.name);
        }
    }

    LoadContext::PathScope layersScope(context, ".layers");
    if (m_Layers.layers.empty()) context.Fail("expected at least one layer");
    std::set<std::string> layerNames;
    for (std::size_t l = 0; l < m_Layers.layers.size(); ++l) {
        LoadContext::PathScope layerScope(context, l);
        ControllerLayer& layer = m_Layers.layers[l];
        // Filled in before the duplicate test, so a default name can clash with a given one: a
        // first layer named "Layer 1" followed by an unnamed second layer is refused.
        if (layer.name.empty()) layer.name = l == 0 ? "Base Layer" : "Layer " + std::to_string(l);
        if (!layerNames.insert(layer.name).second) context.Fail("the layer \"" + layer.name + "\" is declared twice");
        if (layer.weight < 0.0f || layer.weight > 1.0f) {
            LoadContext::PathScope scope(context, ".weight");
            context.Fail("expected a weight from 0 to 1");
        }
        if (layer.states.empty()) {
            LoadContext::PathScope scope(context, ".states");
            context.Fail("expected at least one state");
        }

        std::vector<std::string> stateNames;
        for (std::size_t s = 0; s < layer.states.size(); ++s) {
            LoadContext::PathScope statesScope(context, ".states");
            LoadContext::PathScope stateScope(context, s);
            ControllerState& state = layer.states[s];
            if (state.name.empty()) context.Fail("expected a state name");
            // The '.' separates layer and state in a full path; keeping it out of state names
            // means the last '.' is always that separator.
            if (state.name.find('.') != std::string::npos) context.Fail("a state name cannot hold a '.'");
            if (std::find(stateNames.begin(), stateNames.end(), state.name) != stateNames.end())
                context.Fail("the state \"" + state.name + "\" is declared twice in this layer");
            if (state.speed < 0.0f) {
                LoadContext::PathScope scope(context, ".speed");
                context.Fail("expected a speed of zero or more");
            }
            stateNames.push_back(state.name);
            state.shortNameHash = Animator::StringToHash(state.name);
            // For example, state "Idle" in an unnamed first layer hashes "Base Layer.Idle". State
            // names need to be unique only within their layer, and the full path tells equal ones
            // apart.
            state.fullPathHash = Animator::StringToHash(layer.name + "." + state.name);
            CheckClip(state.motion, context);
        }

        if (layer.defaultState.empty()) {
            // Without a named default the first state is used; the check above requires that there
            // is one.
            layer.defaultStateIndex = 0;
        } else {
            auto found = std::find(stateNames.begin(), stateNames.end(), layer.defaultState);
            if (found == stateNames.end()) {
                LoadContext::PathScope scope(context, ".defaultState");
                context.Fail("there is no state \"" + layer.defaultState + "\" in this layer" +
                             DidYouMean(layer.defaultState, stateNames));
            }
            layer.defaultStateIndex = static_cast<int>(found - stateNames.begin());
        }

        // Shared by the states' own transitions and the any-state ones. It adds only the index to
        // the error path, so the caller opens the scope for the list. It runs after all of the
        // layer's states are collected, so a transition may lead to a later state, but never to
        // another layer.
        auto checkTransitions = [&](std::vector<ControllerTransition>& transitions) {
            for (std::size_t t = 0; t < transitions.size(); ++t) {
                LoadContext::PathScope transitionScope(context, t);
                ControllerTransition& transition = transitions[t];
                auto found = std::find(stateNames.begin(), stateNames.end(), transition.to);
                if (found == stateNames.end()) {
                    LoadContext::PathScope scope(context, ".to");
                    context.Fail("there is no state \"" + transition.to + "\" in this layer" +
                                 DidYouMean(transition.to, stateNames));
                }
                // stateNames has one entry per state in the same order, so the position is also
                // the index into layer.states: with Idle, Bite, Rest, "to": "Rest" gives 2.
                transition.destination = static_cast<int>(found - stateNames.begin());
                if (transition.duration < 0.0f) {
                    LoadContext::PathScope scope(context, ".duration");
                    context.Fail("expected a blend duration of zero or more seconds");
                }
                // The exit time is checked only when it is in use, and values above 1 are
                // accepted.
                if (transition.hasExitTime && transition.exitTime < 0.0f) {
                    LoadContext::PathScope scope(context, ".exitTime");
                    context.Fail("expected an exit time of zero or more");
                }
                // With neither an exit time nor a condition, nothing would hold the transition
                // back.
                if (!transition.hasExitTime && transition.conditions.empty())
                    context.Fail("a transition needs an exit time (\"hasExitTime\": true) or at least one condition");
                for (std::size_t c = 0; c < transition.conditions.size(); ++c) {
                    LoadContext::PathScope conditionsScope(context, ".conditions");
                    LoadContext::PathScope conditionScope(context, c);
                    TransitionCondition& condition = transition.conditions[c];
                    auto parameter = std::find(parameterNames.begin(), parameterNames.end(), condition.parameter);
                    if (parameter == parameterNames.end()) {
                        LoadContext::PathScope scope(context, ".parameter");
                        context.Fail("there is no parameter \"" + condition.parameter + "\"" +
                                     DidYouMean(condition.parameter, parameterNames));
                    }
                    // parameterNames runs parallel to m_Parameters, which is why this index can be
                    // used on m_Parameters in the next line.
                    condition.parameterIndex = static_cast<int>(parameter - parameterNames.begin());
                    if (m_Parameters[condition.parameterIndex].type == AnimatorParameterType::Trigger &&
                        condition.mode != ConditionMode::If) {
                        LoadContext::PathScope scope(context, ".mode");
                        context.Fail("a trigger condition can only be \"If\"");
                    }
                }
            }
        };
        for (std::size_t s = 0; s < layer.states.size(); ++s) {
            LoadContext::PathScope statesScope(context, ".states");
            LoadContext::PathScope stateScope(context, s);
            LoadContext::PathScope transitionsScope(context, ".transitions");
            checkTransitions(layer.states[s].transitions);
        }
        LoadContext::PathScope anyScope(context, ".anyStateTransitions");
        checkTransitions(layer.anyStateTransitions);
    }
    // Set last, when all hashes and indexes are in place.
    m_Checked = true;
}

// Fills only `layers`, leaving the owner pointer as it was. The deferred call holds the raw owner
// and a reference to the context, so both must still exist when it runs. A list without an owner
// is read but not checked.
void FieldCodec<ControllerLayerList>::Read(const Json& json, ControllerLayerList& value, LoadContext& context) {
    FieldCodec<std::vector<ControllerLayer>>::Read(json, value.layers, context);
    // The graph names parameters, which may come later in the file: check once every field is read.
    AnimatorController* owner = value.owner;
    context.Defer([owner, &context] {
        if (owner) owner->Check(context);
    });
}

// Writes the bare list of layers, the same shape Read takes; the owner pointer stays out of the
// JSON.
Json FieldCodec<ControllerLayerList>::Write(const ControllerLayerList& value, SaveContext& context) {
    return FieldCodec<std::vector<ControllerLayer>>::Write(value.layers, context);
}

}  // namespace platform
