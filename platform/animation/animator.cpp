/*
 * Plays an AnimatorController on a hierarchy of transforms. Build resolves the controller's curves
 * to bindings and makes its behaviours; StartLayers then puts each layer into its first state.
 * Each Update moves the layers' times and transitions, next tells the state behaviours what
 * changed, and last writes the blended pose. State changes are queued by Notify and delivered by
 * DispatchNotices, so behaviours may call back into the animator. Layers, states and parameters
 * are referred to by their index in the controller, and a negative index means none.
 */
#include "platform/animation/animator.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include <fmt/format.h>

#include "platform/content/type_builder.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace platform {

namespace {
// Behaviours that keep playing states into each other from their callbacks are cut off after this many rounds.
constexpr int kMaximumNoticeRounds = 64;
// Exit times and blend ends are compared with summed float frame times.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

// This is the 32-bit FNV-1a hash, which relies on unsigned arithmetic wrapping around. Controller
// hashes are compared with its results, so both sides must be computed the same way.
int Animator::StringToHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        // Going through unsigned char keeps bytes above 127 from being sign-extended, which would
        // give other hashes where char is signed.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return std::bit_cast<int>(hash);
}

void Animator::Reflect(TypeBuilder<Animator>& type) {
    // The controller is stored straight into its field, without a Build, while the speed goes
    // through its setter.
    type.Field("controller", &Animator::m_Controller).Property("speed", &Animator::speed, &Animator::SetSpeed);
}

// ---------------------------------------------------------------------------------------------------------------
// Building the runtime for a controller

void Animator::Clear() {
    // From here on the animator counts as having no controller. Queued notices go too, since their
    // layer and state numbers belong to the old one.
    m_Built = nullptr;
    m_Running = false;
    m_Layers.clear();
    m_Parameters.clear();
    m_Bindings.clear();
    m_StateCurves.clear();
    m_Behaviours.clear();
    m_Notices.clear();
}

// Leaves m_Built null when there is no controller or it has nothing to play, and the other methods
// take that as their sign to do nothing. It throws inside a state behaviour because
// DispatchNotices is then walking the lists cleared here.
void Animator::Build() {
    if (m_Dispatching) throw InvalidOperationException("An animator's controller cannot change inside a state behaviour.");
    Clear();
    AnimatorController* controller = m_Controller.Get();
    if (!controller) return;  // nothing to play
    if (!controller->IsChecked()) {
        log::Warning(fmt::format("Animator on '{}': the controller '{}' has no layers to play.", gameObject().Name(),
                                 controller->Name()));
        return;
    }
    m_Built = controller;
    const auto& layers = controller->Layers();
    // Runtime layers, state curves and behaviours use the controller's own layer and state
    // numbers, and m_Parameters its parameter numbers, so one index fits both sides.
    m_Layers.assign(layers.size(), LayerRuntime{});
    m_Parameters.resize(controller->Parameters().size());
    // Triggers and booleans share this one kind of value; the controller's parameter type tells
    // them apart.
    for (std::size_t p = 0; p < m_Parameters.size(); ++p) m_Parameters[p].value = controller->Parameters()[p].defaultBool;

    std::vector<std::string> missingPaths;
    m_StateCurves.resize(layers.size());
    m_Behaviours.resize(layers.size());
    for (std::size_t l = 0; l < layers.size(); ++l) {
        const auto& states = layers[l].states;
        m_StateCurves[l].resize(states.size());
        m_Behaviours[l].resize(states.size());
        for (std::size_t s = 0; s < states.size(); ++s) {
            const ControllerState& state = states[s];
            for (const TransformCurve& curve : state.motion.curves) {
                Transform* target = curve.path.empty() ? &transform() : transform().Find(curve.path);
                if (!target) {
                    // Many states may animate the same absent object, so each path is reported
                    // once per build.
                    if (std::find(missingPaths.begin(), missingPaths.end(), curve.path) == missingPaths.end()) {
                        missingPaths.push_back(curve.path);
                        log::Warning(fmt::format("Animator on '{}': the state '{}' of '{}' animates '{}', which is not "
                                                 "below this object; that curve is left out.",
                                                 gameObject().Name(), state.name, controller->Name(), curve.path));
                    }
                    continue;
                }
                int binding = -1;
                // There is one binding per pair of transform and property, shared by all states
                // and layers. If the first curve turns "Jaw", it makes binding 0; another state
                // that turns "Jaw" finds 0 again, while one that moves it gets a new binding. The
                // shared slot is what lets two states blend.
                for (std::size_t b = 0; b < m_Bindings.size(); ++b)
                    if (m_Bindings[b].target.Get() == target && m_Bindings[b].property == curve.property)
                        binding = static_cast<int>(b);
                if (binding < 0) {
                    binding = static_cast<int>(m_Bindings.size());
                    Binding made{Ref<Transform>(target), curve.property, Vector3(0.0f), Quaternion(1, 0, 0, 0)};
                    // The rest value is what the transform holds at the time of the build.
                    // WritePose falls back to it where no playing state has a curve.
                    if (curve.property == CurveProperty::LocalPosition) made.restVector = target->localPosition();
                    if (curve.property == CurveProperty::LocalScale) made.restVector = target->localScale();
                    if (curve.property == CurveProperty::LocalRotation) made.restRotation = target->localRotation();
                    m_Bindings.push_back(made);
                }
                // The pointer refers into the controller's own curve list, so it must not be used
                // after that list changes or goes away.
                m_StateCurves[l][s].push_back({binding, &curve});
            }
            for (const BehaviourDescription& description : state.behaviours) {
                // A behaviour that cannot be made is left out; the state still plays with its
                // others.
                try {
                    m_Behaviours[l][s].push_back(description.Create());
                } catch (const std::exception& error) {
                    log::Error(fmt::format("Animator on '{}': a behaviour of the state '{}' cannot be made: {}",
                                           gameObject().Name(), state.name, error.what()));
                }
            }
        }
    }
    // The working buffers get one slot per binding, so WritePose can index them all with the
    // binding's number.
    const std::size_t count = m_Bindings.size();
    m_PoseVectors.resize(count);
    m_LayerVectorsA.resize(count);
    m_LayerVectorsB.resize(count);
    m_PoseRotations.resize(count);
    m_LayerRotationsA.resize(count);
    m_LayerRotationsB.resize(count);
}

// Comparing with m_Built notices a controller reference that has changed since the build. The
// runtime lists would not fit another controller, so playing waits for a new Build.
bool Animator::Playable() const { return m_Built != nullptr && m_Controller.Get() == m_Built; }

void Animator::SetController(Ref<AnimatorController> controller) {
    m_Controller = std::move(controller);
    if (!IsAwake()) return;  // Awake builds it
    Build();
    // An animator already enabled gets no further OnEnable for the new controller, so its layers
    // are started here in the same order as there.
    if (IsActiveAndEnabled() && Playable()) {
        StartLayers();
        DispatchNotices();
        WritePose();
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Lifecycle

void Animator::Awake() { Build(); }

void Animator::OnEnable() {
    if (!Playable()) return;
    StartLayers();
    // Dispatched before the first pose, so a behaviour that calls Play on entering a state already
    // decides what is shown.
    DispatchNotices();
    WritePose();
}

void Animator::OnDisable() {
    m_Running = false;
    for (LayerRuntime& layer : m_Layers) {
        // A start requested with Play while the layer was not running survives the reset.
        // Everything else begins afresh at the next enable, without exit callbacks.
        const int pending = layer.pendingStart;
        layer = LayerRuntime{};
        layer.pendingStart = pending;
    }
    if (m_Built)
        for (std::size_t p = 0; p < m_Parameters.size(); ++p)
            m_Parameters[p].value = m_Built->Parameters()[p].defaultBool;
}

void Animator::Update() {
    if (!m_Running || !Playable()) return;
    Advance(static_cast<double>(Time::DeltaTime()));
}

void Animator::StartLayers() {
    // Set before the callbacks run, so a Play from OnStateEnter switches the state at once instead
    // of being stored as a pending start.
    m_Running = true;
    const auto& layers = m_Built->Layers();
    for (std::size_t l = 0; l < layers.size(); ++l) {
        LayerRuntime& layer = m_Layers[l];
        const int start = layer.pendingStart >= 0 ? layer.pendingStart : layers[l].defaultStateIndex;
        // For a pending start, PlayHash has left the start time in currentTime. It is read here
        // because the next assignment wipes the layer, and the request with it.
        const double startTime = layer.pendingStart >= 0 ? layer.currentTime : 0.0;
        layer = LayerRuntime{};
        layer.current = start;
        layer.currentTime = startTime;
        Notify(true, static_cast<int>(l), start, startTime);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// The state machine

const ControllerLayer& Animator::LayerAt(int layer) const { return m_Built->Layers()[static_cast<std::size_t>(layer)]; }

void Animator::Advance(double seconds) {
    // The animator's speed scales both states and the blend, while a state's own speed scales only
    // its own time. After 0.1 seconds at animator speed 2, a state of speed 0.5 has moved on by
    // 0.1 and the blend by 0.2.
    const double scaled = seconds * static_cast<double>(m_Speed);
    for (std::size_t l = 0; l < m_Layers.size(); ++l) {
        LayerRuntime& layer = m_Layers[l];
        if (layer.current < 0) continue;
        const ControllerLayer& definition = LayerAt(static_cast<int>(l));
        layer.currentTime += scaled * definition.states[static_cast<std::size_t>(layer.current)].speed;
        if (layer.next >= 0) {
            layer.nextTime += scaled * definition.states[static_cast<std::size_t>(layer.next)].speed;
            layer.blendElapsed += scaled;
            // While a blend runs no other transition is tried, so it cannot be interrupted by one.
            // A layer whose blend ends here looks for its next transition on the following update.
            if (layer.blendElapsed >= layer.blendDuration - kTimeTolerance) EndTransition(static_cast<int>(l));
        } else {
            TryTransition(static_cast<int>(l));
        }
    }
    // Callbacks wait until all layers have moved, so they see one consistent moment and cannot
    // change m_Layers during the loop. The pose comes last and includes what they changed.
    DispatchNotices();
    WritePose();
}

// Every condition has to hold, and an empty list holds at once.
bool Animator::ConditionsHold(const ControllerTransition& transition) const {
    for (const TransitionCondition& condition : transition.conditions) {
        const bool value = m_Parameters[static_cast<std::size_t>(condition.parameterIndex)].value;
        // The mode If asks for true; the other mode asks for false.
        if (condition.mode == ConditionMode::If ? !value : value) return false;
    }
    return true;
}

// Starts at most one transition. Those from any state are looked at before the state's own, each
// list in its given order, and the first that is eligible wins.
bool Animator::TryTransition(int layerIndex) {
    LayerRuntime& layer = m_Layers[static_cast<std::size_t>(layerIndex)];
    const ControllerLayer& definition = LayerAt(layerIndex);
    const ControllerState& state = definition.states[static_cast<std::size_t>(layer.current)];
    // Not wrapped for looping states: 1.25 seconds in a state of length 0.5 is 2.5. An exit time
    // of 0.9 therefore stays reached after the first pass and does not come round again with each
    // loop.
    const double normalizedTime = layer.currentTime / static_cast<double>(state.Length());
    auto eligible = [&](const ControllerTransition& transition) {
        // The tolerance lets a state leave on the frame that reaches the exit time even when
        // summed frame times fall a hair short of it.
        if (transition.hasExitTime && normalizedTime + kTimeTolerance < static_cast<double>(transition.exitTime))
            return false;
        return ConditionsHold(transition);
    };
    for (const ControllerTransition& transition : definition.anyStateTransitions) {
        // Without this, a condition that stays true would restart the destination again and again.
        if (!transition.canTransitionToSelf && transition.destination == layer.current) continue;
        if (eligible(transition)) {
            BeginTransition(layerIndex, transition);
            return true;
        }
    }
    for (const ControllerTransition& transition : state.transitions)
        if (eligible(transition)) {
            BeginTransition(layerIndex, transition);
            return true;
        }
    return false;
}

void Animator::BeginTransition(int layerIndex, const ControllerTransition& transition) {
    // Taking a transition uses up the triggers it tested. Parameters belong to the whole animator
    // and layers are handled in order, so a trigger used by layer 0 no longer counts for layer 1
    // in the same update. Booleans keep their value.
    for (const TransitionCondition& condition : transition.conditions)
        if (m_Built->Parameters()[static_cast<std::size_t>(condition.parameterIndex)].type ==
            AnimatorParameterType::Trigger)
            m_Parameters[static_cast<std::size_t>(condition.parameterIndex)].value = false;
    LayerRuntime& layer = m_Layers[static_cast<std::size_t>(layerIndex)];
    layer.next = transition.destination;
    layer.nextTime = 0;
    layer.blendElapsed = 0;
    layer.blendDuration = transition.duration;
    // The destination is entered when the blend begins, but the old state is left when it ends, so
    // behaviours of both states are active in between.
    Notify(true, layerIndex, layer.next, 0.0);
    // Without a duration the change is complete at once, and its enter and exit notices go out in
    // the same batch, enter first.
    if (transition.duration <= 0.0f) EndTransition(layerIndex);
}

void Animator::EndTransition(int layerIndex) {
    LayerRuntime& layer = m_Layers[static_cast<std::size_t>(layerIndex)];
    // Saved before being overwritten, because the exit notice reports the state that is left and
    // the time it reached.
    const int previous = layer.current;
    const double previousTime = layer.currentTime;
    layer.current = layer.next;
    // The new state keeps the time it played during the blend: after a blend of 0.2 seconds at
    // normal speed it goes on from about 0.2, not from 0.
    layer.currentTime = layer.nextTime;
    layer.next = -1;
    layer.nextTime = 0;
    layer.blendElapsed = 0;
    layer.blendDuration = 0;
    Notify(false, layerIndex, previous, previousTime);
}

// Jumps to a state without a blend. Playing the current state again restarts it, with both an exit
// and an enter notice.
void Animator::PlayNow(int layerIndex, int stateIndex, float normalizedTime) {
    LayerRuntime& layer = m_Layers[static_cast<std::size_t>(layerIndex)];
    if (layer.current >= 0) Notify(false, layerIndex, layer.current, layer.currentTime);
    // A state being blended in has already had its enter notice, so it needs an exit as well. Both
    // exits are queued before the reset, which loses the times they report.
    if (layer.next >= 0) Notify(false, layerIndex, layer.next, layer.nextTime);
    const ControllerState& state = LayerAt(layerIndex).states[static_cast<std::size_t>(stateIndex)];
    layer = LayerRuntime{};
    layer.current = stateIndex;
    // The start is a share of the state's length: 0.5 in a state of 0.4 seconds starts at 0.2.
    // Negative values start at 0.
    layer.currentTime = static_cast<double>(std::max(0.0f, normalizedTime)) * static_cast<double>(state.Length());
    Notify(true, layerIndex, stateIndex, layer.currentTime);
}

// ---------------------------------------------------------------------------------------------------------------
// Behaviours

AnimatorStateInfo Animator::InfoFor(int layerIndex, int stateIndex, double seconds) const {
    const ControllerState& state = LayerAt(layerIndex).states[static_cast<std::size_t>(stateIndex)];
    AnimatorStateInfo info;
    info.shortNameHash = state.shortNameHash;
    info.fullPathHash = state.fullPathHash;
    info.length = state.Length();
    // Left unwrapped, so the whole part counts finished passes: 1.25 seconds of a state of length
    // 0.5 gives 2.5.
    info.normalizedTime = static_cast<float>(seconds / static_cast<double>(info.length));
    info.speed = state.speed;
    info.loop = state.motion.loop;
    return info;
}

void Animator::Notify(bool enter, int layerIndex, int stateIndex, double seconds) {
    // The info is a snapshot taken at the change itself, so a callback delivered later still
    // reports the time of that change.
    m_Notices.push_back({enter, layerIndex, stateIndex, InfoFor(layerIndex, stateIndex, seconds)});
}

void Animator::DispatchNotices() {
    if (m_Dispatching) return;  // the outer dispatch reports what the callbacks caused, after them
    m_Dispatching = true;
    int rounds = 0;
    while (!m_Notices.empty()) {
        // Two states that play each other on entering would keep this loop going without end.
        // After the limit, the remaining notices are dropped, but the state changes themselves
        // stand.
        if (++rounds > kMaximumNoticeRounds) {
            log::Error(fmt::format("Animator on '{}': state behaviours keep changing states from their callbacks; "
                                   "{} state changes were not reported.",
                                   gameObject().Name(), m_Notices.size()));
            m_Notices.clear();
            break;
        }
        // The batch is moved out because callbacks may queue new notices while it is being walked.
        // Those form the next round, so reports keep the order in which the changes happened.
        const auto batch = std::move(m_Notices);
        m_Notices.clear();
        for (const Notice& notice : batch) {
            // Index loop: a behaviour list never changes while the animator dispatches (Build refuses).
            auto& behaviours = m_Behaviours[static_cast<std::size_t>(notice.layer)][static_cast<std::size_t>(notice.state)];
            for (auto& behaviour : behaviours) {
                const char* callback = notice.enter ? "OnStateEnter" : "OnStateExit";
                // One failing behaviour is logged and the rest still get their callback. Letting
                // the error out would also skip the reset of m_Dispatching below.
                try {
                    if (notice.enter)
                        behaviour->OnStateEnter(*this, notice.info, notice.layer);
                    else
                        behaviour->OnStateExit(*this, notice.info, notice.layer);
                } catch (const std::exception& error) {
                    // The platform's own exceptions carry a kind, which is put in front of the
                    // message; other standard exceptions show the message alone.
                    const auto* kind = dynamic_cast<const Exception*>(&error);
                    log::Error(fmt::format("{}.{} on '{}' (state '{}'): {}{}", behaviour->Name(), callback,
                                           gameObject().Name(),
                                           LayerAt(notice.layer).states[static_cast<std::size_t>(notice.state)].name,
                                           kind ? std::string(kind->Kind()) + ": " : "", error.what()));
                }
            }
        }
    }
    // Cleared only once the queue is empty, so until then nested calls leave their notices to this
    // loop.
    m_Dispatching = false;
}

// ---------------------------------------------------------------------------------------------------------------
// The pose

void Animator::WritePose() {
    const std::size_t count = m_Bindings.size();
    // Nothing is written while the animator is not running, so the transforms keep the last pose.
    if (count == 0 || !m_Running) return;
    for (std::size_t b = 0; b < count; ++b) {
        // Each pose is built up from the rest values, not from the last frame, so a property
        // returns to rest when no playing state animates it.
        m_PoseVectors[b] = m_Bindings[b].restVector;
        m_PoseRotations[b] = m_Bindings[b].restRotation;
    }
    auto sample = [&](int layerIndex, int stateIndex, double seconds, std::vector<Vector3>& vectors,
                      std::vector<Quaternion>& rotations) {
        // The sample starts as a copy of the pose from the layers below. A binding without a curve
        // in this state then keeps that value, and mixing with it changes nothing.
        vectors = m_PoseVectors;
        rotations = m_PoseRotations;
        const ControllerState& state = LayerAt(layerIndex).states[static_cast<std::size_t>(stateIndex)];
        const float clipTime = state.motion.ClipTime(seconds);
        for (const StateCurve& entry :
             m_StateCurves[static_cast<std::size_t>(layerIndex)][static_cast<std::size_t>(stateIndex)]) {
            const auto b = static_cast<std::size_t>(entry.binding);
            if (entry.curve->property == CurveProperty::LocalRotation)
                rotations[b] = entry.curve->SampleRotation(clipTime);
            else
                vectors[b] = entry.curve->SampleVector(clipTime);
        }
    };
    for (std::size_t l = 0; l < m_Layers.size(); ++l) {
        const LayerRuntime& layer = m_Layers[l];
        if (layer.current < 0) continue;
        // The first layer counts in full whatever its weight says, since there is no layer below
        // it to mix with.
        const float weight = l == 0 ? 1.0f : LayerAt(static_cast<int>(l)).weight;
        if (weight <= 0.0f) continue;
        sample(static_cast<int>(l), layer.current, layer.currentTime, m_LayerVectorsA, m_LayerRotationsA);
        float blend = 0.0f;
        if (layer.next >= 0) {
            sample(static_cast<int>(l), layer.next, layer.nextTime, m_LayerVectorsB, m_LayerRotationsB);
            // A blend 0.05 seconds into a duration of 0.2 is 0.25 of the way to the next state.
            blend = layer.blendDuration > 0.0f
                        ? static_cast<float>(std::clamp(layer.blendElapsed / layer.blendDuration, 0.0, 1.0))
                        : 1.0f;
        }
        for (std::size_t b = 0; b < count; ++b) {
            Vector3 vector = m_LayerVectorsA[b];
            Quaternion rotation = m_LayerRotationsA[b];
            if (blend > 0.0f) {
                // The two states are mixed first and the layer's weight is applied to the result,
                // so the weight acts on the finished blend of the layer.
                vector = glm::mix(vector, m_LayerVectorsB[b], blend);
                rotation = glm::slerp(rotation, m_LayerRotationsB[b], blend);
            }
            if (weight < 1.0f) {
                // At weight 0.5, a value of 2 from the layers below and 4 from this layer gives 3.
                vector = glm::mix(m_PoseVectors[b], vector, weight);
                rotation = glm::slerp(m_PoseRotations[b], rotation, weight);
            }
            // The result becomes the ground for the next layer, so later layers lie over earlier
            // ones.
            m_PoseVectors[b] = vector;
            m_PoseRotations[b] = rotation;
        }
    }
    for (std::size_t b = 0; b < count; ++b) {
        Transform* target = m_Bindings[b].target.Get();
        // The object may have gone since the build; its binding is passed over and the others are
        // still written.
        if (!target) continue;
        // Both buffers have a slot for every binding, but only the one that fits the property is
        // used.
        switch (m_Bindings[b].property) {
            case CurveProperty::LocalPosition:
                target->SetLocalPosition(m_PoseVectors[b]);
                break;
            case CurveProperty::LocalScale:
                target->SetLocalScale(m_PoseVectors[b]);
                break;
            case CurveProperty::LocalRotation:
                target->SetLocalRotation(m_PoseRotations[b]);
                break;
        }
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Parameters and Play

int Animator::ParameterIndex(int nameHash, std::string_view shownName, bool wantTrigger) const {
    // Callers that have only a hash pass an empty name, so the warnings show the number instead.
    const std::string shown = shownName.empty() ? fmt::format("with the hash {}", nameHash)
                                                : fmt::format("\"{}\"", shownName);
    if (!m_Built) {
        log::Warning(fmt::format("Animator on '{}' has no controller; the parameter {} is ignored.", gameObject().Name(),
                                 shown));
        return -1;
    }
    // Shared lookup for setting and reading parameters. Each way to fail logs its reason and
    // returns -1, which makes setters do nothing and GetBool return false.
    const int index = m_Built->FindParameter(nameHash);
    if (index < 0) {
        log::Warning(fmt::format("Animator on '{}': the controller '{}' has no parameter {}.", gameObject().Name(),
                                 m_Built->Name(), shown));
        return -1;
    }
    const bool isTrigger = m_Built->Parameters()[static_cast<std::size_t>(index)].type == AnimatorParameterType::Trigger;
    // Triggers and booleans are kept apart here because a transition resets the former and leaves
    // the latter alone.
    if (isTrigger != wantTrigger) {
        log::Warning(fmt::format("Animator on '{}': the parameter {} is not a {}.", gameObject().Name(), shown,
                                 wantTrigger ? "trigger" : "boolean"));
        return -1;
    }
    return index;
}

void Animator::SetTrigger(std::string_view name) {
    const int index = ParameterIndex(StringToHash(name), name, true);
    // This only raises the flag. Transitions look at it on a later update, and it stays up until
    // one uses it, ResetTrigger lowers it or the animator is disabled.
    if (index >= 0) m_Parameters[static_cast<std::size_t>(index)].value = true;
}
void Animator::SetTrigger(int nameHash) {
    const int index = ParameterIndex(nameHash, {}, true);
    if (index >= 0) m_Parameters[static_cast<std::size_t>(index)].value = true;
}
void Animator::ResetTrigger(std::string_view name) {
    const int index = ParameterIndex(StringToHash(name), name, true);
    if (index >= 0) m_Parameters[static_cast<std::size_t>(index)].value = false;
}
void Animator::ResetTrigger(int nameHash) {
    const int index = ParameterIndex(nameHash, {}, true);
    if (index >= 0) m_Parameters[static_cast<std::size_t>(index)].value = false;
}
void Animator::SetBool(std::string_view name, bool value) {
    const int index = ParameterIndex(StringToHash(name), name, false);
    if (index >= 0) m_Parameters[static_cast<std::size_t>(index)].value = value;
}
void Animator::SetBool(int nameHash, bool value) {
    const int index = ParameterIndex(nameHash, {}, false);
    if (index >= 0) m_Parameters[static_cast<std::size_t>(index)].value = value;
}
bool Animator::GetBool(std::string_view name) const {
    const int index = ParameterIndex(StringToHash(name), name, false);
    return index >= 0 && m_Parameters[static_cast<std::size_t>(index)].value;
}
bool Animator::GetBool(int nameHash) const {
    const int index = ParameterIndex(nameHash, {}, false);
    return index >= 0 && m_Parameters[static_cast<std::size_t>(index)].value;
}
bool Animator::IsTriggerSet(int nameHash) const {
    // Unlike GetBool this does not warn: an unknown name or a parameter of another type is just
    // not set.
    if (!m_Built) return false;
    const int index = m_Built->FindParameter(nameHash);
    return index >= 0 && m_Built->Parameters()[static_cast<std::size_t>(index)].type == AnimatorParameterType::Trigger &&
           m_Parameters[static_cast<std::size_t>(index)].value;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    // The name is passed along with its hash so that warnings can show it.
    PlayHash(StringToHash(stateName), layer, normalizedTime, stateName);
}

void Animator::Play(int stateNameHash, int layer, float normalizedTime) {
    PlayHash(stateNameHash, layer, normalizedTime, {});
}

// Finds the state by its short or full hash. If the animator runs, it switches at once; otherwise
// the request is kept for StartLayers.
void Animator::PlayHash(int hash, int layer, float normalizedTime, std::string_view shownName) {
    const std::string shown =
        shownName.empty() ? fmt::format("with the hash {}", hash) : fmt::format("\"{}\"", shownName);
    if (!m_Built) {
        log::Warning(fmt::format("Animator on '{}' has no controller to play the state {}.", gameObject().Name(), shown));
        return;
    }
    const auto& layers = m_Built->Layers();
    if (layer >= static_cast<int>(layers.size()) || layer < -1) {
        log::Warning(fmt::format("Animator on '{}': there is no layer {} to play the state {} on.", gameObject().Name(),
                                 layer, shown));
        return;
    }
    int foundLayer = -1;
    int foundState = -1;
    // Layer -1 searches from layer 0 upwards and takes the first match, while any other number
    // looks at that layer alone.
    for (int l = layer < 0 ? 0 : layer; l < static_cast<int>(layers.size()) && foundLayer < 0; ++l) {
        const auto& states = layers[static_cast<std::size_t>(l)].states;
        for (std::size_t s = 0; s < states.size(); ++s)
            if (states[s].shortNameHash == hash || states[s].fullPathHash == hash) {
                foundLayer = l;
                foundState = static_cast<int>(s);
                break;
            }
        if (layer >= 0) break;
    }
    if (foundLayer < 0) {
        log::Warning(fmt::format("Animator on '{}': the controller '{}' has no state {} to play.", gameObject().Name(),
                                 m_Built->Name(), shown));
        return;
    }
    LayerRuntime& runtime = m_Layers[static_cast<std::size_t>(foundLayer)];
    if (!m_Running) {  // started from there when enabled
        // A later request for the same layer replaces this one. The time is kept in currentTime,
        // in seconds, where StartLayers reads it.
        runtime.pendingStart = foundState;
        runtime.currentTime = static_cast<double>(std::max(0.0f, normalizedTime)) *
                              static_cast<double>(layers[static_cast<std::size_t>(foundLayer)]
                                                      .states[static_cast<std::size_t>(foundState)]
                                                      .Length());
        return;
    }
    PlayNow(foundLayer, foundState, normalizedTime);
    // Called from a state behaviour, this returns at once and the outer dispatch reports the
    // change later, but the pose is still written here.
    DispatchNotices();
    WritePose();
}

// ---------------------------------------------------------------------------------------------------------------
// Queries

int Animator::layerCount() const { return m_Built ? static_cast<int>(m_Built->Layers().size()) : 0; }

int Animator::GetLayerIndex(std::string_view name) const {
    if (!m_Built) return -1;
    const auto& layers = m_Built->Layers();
    for (std::size_t l = 0; l < layers.size(); ++l)
        if (layers[l].name == name) return static_cast<int>(l);
    return -1;
}

// Accepts the same two hashes as Play, so it can be asked first to avoid the warning for a missing
// state.
bool Animator::HasState(int layer, int stateNameHash) const {
    if (!m_Built || layer < 0 || layer >= layerCount()) return false;
    for (const ControllerState& state : LayerAt(layer).states)
        if (state.shortNameHash == stateNameHash || state.fullPathHash == stateNameHash) return true;
    return false;
}

// During a blend this is still the state being left; the new one takes its place when the blend
// ends. With nothing playing or a bad layer number, a default info is returned.
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (!m_Built || layer < 0 || layer >= layerCount()) return {};
    const LayerRuntime& runtime = m_Layers[static_cast<std::size_t>(layer)];
    if (runtime.current < 0) return {};
    return InfoFor(layer, runtime.current, runtime.currentTime);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (!m_Built || layer < 0 || layer >= layerCount()) return {};
    const LayerRuntime& runtime = m_Layers[static_cast<std::size_t>(layer)];
    // There is a next state only while a blend runs; otherwise the info is the default one.
    if (runtime.next < 0) return {};
    return InfoFor(layer, runtime.next, runtime.nextTime);
}

bool Animator::IsInTransition(int layer) const {
    if (!m_Built || layer < 0 || layer >= layerCount()) return false;
    return m_Layers[static_cast<std::size_t>(layer)].next >= 0;
}

}  // namespace platform
