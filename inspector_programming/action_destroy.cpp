/*
 * Settles its target in Awake and destroys it in Invoke through the current engine, choosing the
 * call by the target's run-time type. BrokenLink recognises a data asset ahead of time and gives
 * the same wording as the exception.
 */
#include "inspector_programming/action_destroy.h"

#include "platform/content/data_asset.h"
#include "platform/content/type_builder.h"
#include "platform/core/errors.h"
#include "platform/scene/engine.h"

namespace InspectorProgramming {
namespace {
constexpr const char* kAssetProblem = "names a data asset, which lives for the whole run and cannot be destroyed";
}  // namespace

void ActionDestroy::Reflect(platform::TypeBuilder<ActionDestroy>& type) {
    type.Base<ComponentAction>().Field("_object", &ActionDestroy::_object);
}

void ActionDestroy::Awake() {
    // Never set (not merely gone): the default is the action's own scene object.
    if (!_object.HeldAddress()) _object = platform::Ref<platform::Object>(&gameObject());
}

void ActionDestroy::Invoke() {
    platform::Object* target = _object.Get();
    if (!target) return;
    auto& engine = platform::Engine::Current();
    // The field is typed as a plain Object, so the casts find which Destroy overload applies;
    // whatever is neither kind ends in the exception.
    if (auto* object = dynamic_cast<platform::GameObject*>(target))
        engine.Destroy(*object);
    else if (auto* component = dynamic_cast<platform::Component*>(target))
        engine.Destroy(*component);
    else
        throw platform::InvalidOperationException("ActionDestroy on '" + gameObject().Name() + "' " + kAssetProblem);
}

std::string ActionDestroy::BrokenLink() const {
    // An empty field casts to null and passes, since Awake later fills it with the action's own
    // object.
    if (dynamic_cast<const platform::DataAsset*>(_object.Get())) return kAssetProblem;
    return {};
}

}  // namespace InspectorProgramming
