/*
 * Loads, saves and runs designer-wired calls. Read works in two steps: it checks the shape of each
 * call and stores its operation name and arguments, then defers a step that finds the target and
 * fills in resolved and castTarget. Invoke relies on that second step and passes over calls
 * without a resolved operation. Write stores just the target reference, name and arguments, so the
 * pointers are worked out again at the next load.
 */
#include "platform/content/wired_event.h"

#include "platform/content/field_codec.h"
#include "platform/content/type_registry.h"
#include "platform/core/message_text.h"
#include "platform/scene/game_object.h"

namespace platform {
namespace {

// Treats a null arguments pointer as an empty list; the static array gives that case something to
// refer to.
const Json& ArgumentsOf(const WiredEvent::Call& call) {
    static const Json none = Json::array();
    return call.arguments ? *call.arguments : none;
}

// Operations every scene object offers to wired events.
const OperationInfo& SetActiveOperation() {
    // Static, so the pointer kept in Call::resolved stays valid.
    static const OperationInfo operation = [] {
        OperationInfo info;
        info.name = "SetActive";
        info.argumentCount = 1;
        info.call = [](void* target, const Json& arguments, LoadContext& context) {
            bool active = true;
            if (!arguments.is_array() || arguments.size() != 1) context.Fail("expected one argument: true or false");
            FieldCodec<bool>::Read(arguments[0], active, context);
            // This cast needs a void pointer made from a GameObject pointer, which is what the
            // deferred step in Read stores in castTarget.
            static_cast<GameObject*>(target)->SetActive(active);
        };
        info.check = [](const Json& arguments, LoadContext& context) {
            bool active = true;
            LoadContext::PathScope scope(context, ".args[0]");
            if (!arguments.is_array() || arguments.size() != 1) context.Fail("expected one argument: true or false");
            FieldCodec<bool>::Read(arguments[0], active, context);
        };
        return info;
    }();
    return operation;
}

}  // namespace

void FieldCodec<WiredEvent>::Read(const Json& json, WiredEvent& value, LoadContext& context) {
    if (json.is_null()) {
        // Null means no wired calls; listeners added from code stay.
        value.Calls().clear();
        return;
    }
    if (!json.is_array()) context.Expected(R"(a list of {"target": ..., "operation": "Name"})", json);
    value.Calls().clear();
    // Sized once, because the deferred steps hold references to these entries. The event must stay
    // in place, and its call list must not be resized, until they have run.
    value.Calls().resize(json.size());
    for (std::size_t i = 0; i < json.size(); ++i) {
        LoadContext::PathScope item(context, i);
        const Json& call = json[i];
        if (!call.is_object() || !call.contains("target") || !call.contains("operation") ||
            !call["operation"].is_string())
            context.Expected(R"({"target": {"id": ...}, "operation": "Name", "args": [...]})", call);
        for (auto it = call.begin(); it != call.end(); ++it)
            if (it.key() != "target" && it.key() != "operation" && it.key() != "args") {
                LoadContext::PathScope scope(context, "." + it.key());
                context.Fail("a wired call has no key " + Quoted(it.key()) + " (target, operation, args)");
            }
        WiredEvent::Call& entry = value.Calls()[i];
        entry.operation = call["operation"].get<std::string>();
        // Copies of the event share this one list, which is why it is const.
        entry.arguments = std::make_shared<const Json>(call.contains("args") ? call["args"] : Json::array());
        if (!entry.arguments->is_array()) {
            LoadContext::PathScope scope(context, ".args");
            context.Expected("a list of arguments", *entry.arguments);
        }
        // The deferred step needs its own copy of the path, since the scope that adds the index
        // ends with this pass of the loop.
        const std::string path = context.Path();
        const Json target = call["target"];
        // Resolve once every object of the file exists, and check the operation there.
        context.Defer([&entry, target, path, &context] {
            Object* object = ResolveReference(target, context, path + ".target");
            if (!object) throw ContentError(context.File() + ": " + path + ".target: expected a target, got null");
            auto fail = [&](const std::string& message) {
                throw ContentError(OneLine(context.File() + ": " + path + ".operation: " + message));
            };
            entry.target = Ref<Object>(object);
            if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
                if (entry.operation != "SetActive") fail("a scene object offers only \"SetActive\"");
                entry.resolved = &SetActiveOperation();
                entry.castTarget = gameObject;
            } else {
                const TypeInfo* type = TypeRegistry::Instance().FindFor(*object);
                if (!type) fail("the target's type is not registered");
                // Points into the type's operations vector, which FindFor has already had filled
                // by reflection; adding operations later could move them.
                entry.resolved = type->FindOperation(entry.operation);
                if (!entry.resolved) {
                    std::vector<std::string> names;
                    for (const auto& operation : type->operations) names.push_back(operation.name);
                    fail(type->name + " has no operation " + Quoted(entry.operation) + DidYouMean(entry.operation, names));
                }
                // With several base classes the address of the operation's class can differ from
                // that of its Object part, so the converted pointer is kept for Invoke.
                entry.castTarget = type->castFromObject(*object);
            }
            // Leaving out "args" and writing [] count the same: SetActive with either has 0
            // arguments, not 1, and fails here.
            if (static_cast<int>(ArgumentsOf(entry).size()) != entry.resolved->argumentCount)
                throw ContentError(OneLine(context.File() + ": " + path + ".args: " + entry.operation + " takes " +
                                           std::to_string(entry.resolved->argumentCount) + " argument(s)"));
            // The arguments are read now as the call will read them, so a wrong type fails the load, not the press.
            if (entry.resolved->check) {
                LoadContext arguments(context.File(), path);
                entry.resolved->check(ArgumentsOf(entry), arguments);
            }
        });
    }
}

Json FieldCodec<WiredEvent>::Write(const WiredEvent& value, SaveContext& context) {
    Json calls = Json::array();
    for (const auto& call : value.Calls()) {
        Json entry = Json::object();
        entry["target"] = WriteReference(call.target.Get(), context);
        entry["operation"] = call.operation;
        // Left out when empty; Read turns a missing "args" back into an empty list.
        if (!ArgumentsOf(call).empty()) entry["args"] = ArgumentsOf(call);
        calls.push_back(std::move(entry));
    }
    return calls;
}

// An exception from a call or listener leaves at once, so those after it do not run.
void WiredEvent::Invoke() const {
    for (const auto& call : m_Calls) {
        // castTarget is a raw pointer, so the reference is tested right before each use: an
        // earlier call in the list may have destroyed this target.
        if (call.target.IsGone() || !call.resolved) continue;
        LoadContext context("wired call " + call.operation);
        call.resolved->call(call.castTarget, ArgumentsOf(call), context);
    }
    // A copy: a listener may add or remove listeners.
    auto listeners = m_Listeners;
    // A listener added during this loop first runs at the next Invoke; one removed during it still
    // runs this time.
    for (const auto& listener : listeners) listener();
}

}  // namespace platform
