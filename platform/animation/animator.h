#pragma once
// Animator: plays an animator controller (animator_controller.h) on its object's hierarchy, in scaled game time.
//
//   {"type": "Animator", "controller": {"asset": "HeadController"}, "speed": 1}
//
//   static const int biteHash = platform::Animator::StringToHash("Bite");
//   animator->SetTrigger(biteHash);   // the controller's transitions decide what follows
//   animator->Play("Idle");           // at once, on whichever layer has the state
//
// Life of an animator:
// - When it is enabled, every layer starts in its default state (or the state a Play asked for while it was
//   disabled) and that state's behaviours are told of the entry. Disabling it stops the layers quietly (no exit
//   is reported) and clears its parameters.
// - Each frame (Update) the states advance by DeltaTime x speed x the state's speed, at most one transition
//   fires per layer, and the pose is written: later layers override earlier ones by their weight, and a
//   transform no state of the controller animates at the moment is put back to its pose at wake-up.
// - During a blend both states play; the destination is entered when the blend begins and the source exited
//   when it ends (a zero-length blend does both in one frame, entry first). Transitions wait for the blend.
// - Behaviours are told after the state change is complete; what they do in turn (Play, SetTrigger) is applied
//   and reported after them, in order.
// Unknown parameters and states are warnings in the log, never errors.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/animation/animator_controller.h"
#include "platform/animation/state_machine_behaviour.h"
#include "platform/content/reflect.h"
#include "platform/core/ref.h"
#include "platform/scene/component.h"

namespace platform {

class Animator : public Component {
public:
    // The one hash of state, layer and parameter names (32-bit FNV-1a), stable across runs and builds.
    static int StringToHash(std::string_view name);

    static void Reflect(TypeBuilder<Animator>& type);

    Ref<AnimatorController> controller() const { return m_Controller; }
    // Takes effect at once: the layers restart in their default states when the animator is enabled.
    void SetController(Ref<AnimatorController> controller);
    float speed() const { return m_Speed; }
    void SetSpeed(float speed) { m_Speed = speed < 0.0f ? 0.0f : speed; }

    // ---- Parameters ----
    void SetTrigger(std::string_view name);
    void SetTrigger(int nameHash);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int nameHash);
    void SetBool(std::string_view name, bool value);
    void SetBool(int nameHash, bool value);
    bool GetBool(std::string_view name) const;
    bool GetBool(int nameHash) const;
    // A trigger still waiting to be used by a transition.
    bool IsTriggerSet(int nameHash) const;

    // ---- States ----
    // Plays the state at once from `normalizedTime`, without a blend: on `layer`, or with -1 on the first layer
    // that has a state of that short name (or full "Layer.State" path). The state playing is left (also when it
    // is the same state, which restarts it).
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.0f);
    void Play(int stateNameHash, int layer = -1, float normalizedTime = 0.0f);

    int layerCount() const;
    // Index of the layer called `name`, or -1.
    int GetLayerIndex(std::string_view name) const;
    bool HasState(int layer, int stateNameHash) const;
    // The state playing on `layer` (the source while blending).
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // The state being blended to, or an empty info when there is no blend.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    // This animator's first behaviour instance of type T (each animator has its own).
    template <class T>
    Ref<T> GetBehaviour() const {
        for (const auto& layer : m_Behaviours)
            for (const auto& state : layer)
                for (const auto& behaviour : state)
                    if (auto* cast = dynamic_cast<T*>(behaviour.get())) return Ref<T>(cast);
        return {};
    }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct LayerRuntime {
        int current = -1;
        double currentTime = 0;  // seconds the current state has played (scaled by its speed)
        int next = -1;
        double nextTime = 0;
        double blendElapsed = 0;
        float blendDuration = 0;
        int pendingStart = -1;  // asked for by Play while the animator was not running
    };
    struct Binding {
        Ref<Transform> target;
        CurveProperty property;
        Vector3 restVector;
        Quaternion restRotation;
    };
    struct StateCurve {
        int binding;
        const TransformCurve* curve;
    };
    struct Notice {
        bool enter;
        int layer;
        int state;
        AnimatorStateInfo info;
    };
    struct ParameterValue {
        bool value = false;
    };

    void Build();
    void Clear();
    bool Playable() const;
    void StartLayers();
    void Advance(double seconds);
    bool TryTransition(int layerIndex);
    bool ConditionsHold(const ControllerTransition& transition) const;
    void BeginTransition(int layerIndex, const ControllerTransition& transition);
    void EndTransition(int layerIndex);
    void PlayNow(int layerIndex, int stateIndex, float normalizedTime);
    void PlayHash(int hash, int layer, float normalizedTime, std::string_view shownName);
    void WritePose();
    int ParameterIndex(int nameHash, std::string_view shownName, bool wantTrigger) const;
    AnimatorStateInfo InfoFor(int layerIndex, int stateIndex, double seconds) const;
    void Notify(bool enter, int layerIndex, int stateIndex, double seconds);
    void DispatchNotices();
    const ControllerLayer& LayerAt(int layer) const;

    Ref<AnimatorController> m_Controller;
    float m_Speed = 1.0f;

    const AnimatorController* m_Built = nullptr;  // what the runtime below was made for
    std::vector<LayerRuntime> m_Layers;
    std::vector<ParameterValue> m_Parameters;
    std::vector<Binding> m_Bindings;
    std::vector<std::vector<std::vector<StateCurve>>> m_StateCurves;  // [layer][state]
    std::vector<std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>>> m_Behaviours;
    std::vector<Notice> m_Notices;
    bool m_Dispatching = false;
    bool m_Running = false;
    // Scratch for WritePose, kept to avoid allocating every frame.
    std::vector<Vector3> m_PoseVectors, m_LayerVectorsA, m_LayerVectorsB;
    std::vector<Quaternion> m_PoseRotations, m_LayerRotationsA, m_LayerRotationsB;
};

}  // namespace platform
