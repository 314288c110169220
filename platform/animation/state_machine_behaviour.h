#pragma once
// State behaviours: small objects attached to states of an animator controller and told when their animator
// enters or leaves the state. Content lists them on a state by type name with their fields:
//
//   "behaviours": [{"type": "AnimatorStateReporter"}]
//
// Every animator makes its own instances when it wakes, so a behaviour may keep per-animator state (such as a
// component it found on the animator's object). Register a behaviour like a data asset:
//
//   class Reporter : public platform::StateMachineBehaviour {
//       void OnStateEnter(platform::Animator& animator, const platform::AnimatorStateInfo& state, int) override;
//   };
//   registration.Type<Reporter>("Reporter");   // in the library's registration function
//
// A failure thrown by a behaviour is logged with the behaviour and the state named; the animator goes on.
#include <memory>
#include <string>
#include <string_view>

#include "platform/content/data_asset.h"
#include "platform/content/reflect.h"

namespace platform {

class Animator;

// What a behaviour is told about the state.
struct AnimatorStateInfo {
    int shortNameHash = 0;  // Animator::StringToHash("Bite")
    int fullPathHash = 0;   // Animator::StringToHash("Base Layer.Bite")
    float normalizedTime = 0;  // 1 per full play of the state's clip (keeps growing past 1)
    float length = 0;          // seconds of one play
    float speed = 1;
    bool loop = false;

    // The state's short name or its full "Layer.State" path is `name`.
    bool IsName(std::string_view name) const;
};

class StateMachineBehaviour : public DataAsset {
public:
    // The animator has entered the state (when the blend into it begins, or at once on Play and on enabling).
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layerIndex*/) {}
    // The animator has left the state (when the blend out of it ends, or at once on Play).
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layerIndex*/) {}
};

// A behaviour as written in content: its type and fields, checked when the controller loads and made into
// one instance per animator.
struct BehaviourDescription {
    std::string typeName;
    std::shared_ptr<const Json> fields;  // as written, without "type" (read once, never changed); null: none
    std::string file;  // where it was written, for messages
    std::string path;

    // A new instance with its fields read (throws ContentError naming the file and path when they are broken).
    std::unique_ptr<StateMachineBehaviour> Create() const;
};

template <>
struct FieldCodec<BehaviourDescription> {
    static void Read(const Json& json, BehaviourDescription& value, LoadContext& context);
    static Json Write(const BehaviourDescription& value, SaveContext& context);
};

}  // namespace platform
