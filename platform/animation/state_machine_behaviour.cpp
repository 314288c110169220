#include "platform/animation/state_machine_behaviour.h"

#include "platform/animation/animator.h"
#include "platform/content/field_codec.h"
#include "platform/content/type_registry.h"
#include "platform/core/message_text.h"

namespace platform {
namespace {

const Json& FieldsOf(const BehaviourDescription& description) {
    static const Json none = Json::object();
    return description.fields ? *description.fields : none;
}

// The registered behaviour type called `name`, or a ContentError with a did-you-mean.
const TypeInfo& BehaviourType(const std::string& name, LoadContext& context) {
    auto& registry = TypeRegistry::Instance();
    const TypeInfo* type = registry.Find(name);
    if (type && type->kind == TypeKind::DataAsset && type->createObject) {
        // Only a made instance tells whether the type derives from StateMachineBehaviour.
        const auto probe = type->createObject();
        if (dynamic_cast<StateMachineBehaviour*>(probe.get())) return *type;
    }
    context.Fail(Quoted(name) + " is not a state behaviour type" + DidYouMean(name, registry.Names(TypeKind::DataAsset)));
}

std::unique_ptr<StateMachineBehaviour> ReadBehaviour(const TypeInfo& type, const Json& fields, LoadContext& context) {
    std::unique_ptr<Object> made = type.createObject();
    std::unique_ptr<StateMachineBehaviour> behaviour(dynamic_cast<StateMachineBehaviour*>(made.get()));
    made.release();
    behaviour->SetName(type.name);
    void* target = type.castFromObject(*behaviour);
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        LoadContext::PathScope scope(context, "." + it.key());
        const FieldInfo* field = type.FindField(it.key());
        if (!field) {
            std::vector<std::string> names;
            for (const auto& known : type.fields) names.push_back(known.name);
            context.Fail(type.name + " has no field " + Quoted(it.key()) + DidYouMean(it.key(), names));
        }
        field->read(target, it.value(), context);
    }
    return behaviour;
}

}  // namespace

bool AnimatorStateInfo::IsName(std::string_view name) const {
    const int hash = Animator::StringToHash(name);
    return hash == shortNameHash || hash == fullPathHash;
}

std::unique_ptr<StateMachineBehaviour> BehaviourDescription::Create() const {
    // The path of the description itself, so errors read as they would have when the controller loaded.
    LoadContext context(file);
    LoadContext::PathScope scope(context, path);
    auto behaviour = ReadBehaviour(BehaviourType(typeName, context), FieldsOf(*this), context);
    context.RunDeferred();
    behaviour->Awake();
    return behaviour;
}

void FieldCodec<BehaviourDescription>::Read(const Json& json, BehaviourDescription& value, LoadContext& context) {
    if (!json.is_object() || !json.contains("type") || !json["type"].is_string())
        context.Expected("a state behaviour {\"type\": \"Name\", fields...}", json);
    value.typeName = json["type"].get<std::string>();
    Json fields = json;
    fields.erase("type");
    value.fields = std::make_shared<const Json>(std::move(fields));
    value.file = context.File();
    value.path = context.Path();
    // Checked now, so a broken behaviour fails the controller's load and not some later animator's wake.
    const TypeInfo* type = nullptr;
    {
        LoadContext::PathScope scope(context, ".type");
        type = &BehaviourType(value.typeName, context);
    }
    auto probe = std::make_shared<std::unique_ptr<StateMachineBehaviour>>(ReadBehaviour(*type, FieldsOf(value), context));
    // References in the probe resolve after the whole file is read; keep the probe alive until then.
    context.Defer([probe] {});
}

Json FieldCodec<BehaviourDescription>::Write(const BehaviourDescription& value, SaveContext&) {
    Json json = FieldsOf(value);
    json["type"] = value.typeName;
    return json;
}

}  // namespace platform
