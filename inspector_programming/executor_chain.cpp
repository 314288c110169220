// An executor's chain as content: reading its actions or its event has the chain checked once every reference
// of the file is resolved (deferred twice: the first pass resolves the references, in any order).
#include "inspector_programming/executor_chain.h"

#include <fmt/format.h>

#include <algorithm>
#include <string_view>

#include "inspector_programming/component_action.h"
#include "inspector_programming/executor.h"
#include "platform/content/field_codec.h"
#include "platform/content/load_context.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace InspectorProgramming {
namespace {

// The path of the component whose field is being read ("objects[2].components[0]" for
// "objects[2].components[0].components").
std::string ComponentPath(std::string path) {
    // The size test keeps the subtraction from wrapping on a path shorter than the ending. One
    // ending at most is cut, and a path with neither comes back unchanged.
    for (std::string_view field : {".components", ".action"})
        if (path.size() >= field.size() && path.compare(path.size() - field.size(), field.size(), field) == 0) {
            path.resize(path.size() - field.size());
            break;
        }
    return path;
}

// Both tests exclude the opposite type, so an executor set to Both passes each of them.
bool RunsActions(const Executor& executor) { return executor.type != ExecuteType::Events; }
bool RunsEvent(const Executor& executor) { return executor.type != ExecuteType::Components; }

// The executors this one's event executes, in call order.
std::vector<const Executor*> CalledExecutors(const Executor& executor) {
    std::vector<const Executor*> called;
    // Calls wired to an event that never runs cannot close a loop, so they are left out.
    if (!RunsEvent(executor)) return called;
    // Follows wired calls only, not the listed actions. A call counts when it names Execute and
    // its target is an Executor or derived from it; a null target fails the cast and is dropped.
    for (const auto& call : executor.action.Calls())
        if (call.operation == "Execute")
            if (const auto* target = dynamic_cast<const Executor*>(call.target.Get())) called.push_back(target);
    return called;
}

// A path of executors from `from` back to `start` through their events ("A -> B -> A"), or empty.
bool FindLoop(const Executor& start, const Executor& from, std::vector<const Executor*>& path) {
    // Depth-first search in which `path` holds the current route. If A calls B and B calls A, it
    // grows from [A] to [A, B] and ends as [A, B, A].
    path.push_back(&from);
    for (const Executor* next : CalledExecutors(from)) {
        if (next == &start) {
            path.push_back(next);
            return true;
        }
        // Without this skip, a start A that leads into B -> C -> B would recurse without end.
        if (std::find(path.begin(), path.end(), next) != path.end()) continue;  // a loop that misses `start`
        if (FindLoop(start, *next, path)) return true;
    }
    // A dead end takes itself off the route, so a search that finds nothing leaves the path empty.
    path.pop_back();
    return false;
}

std::string Named(const Executor& executor) { return "'" + executor.gameObject().Name() + "'"; }

}  // namespace

void Executor::ScheduleChainCheck(platform::LoadContext& context) {
    // Both the action list and the event ask for a check when they are read; the flag merges the
    // two requests into one, so problems are not logged twice.
    if (m_ChainCheckScheduled) return;
    m_ChainCheckScheduled = true;
    // Worked out now, while the context still stands at the field being read, and carried along as
    // text.
    const std::string where = context.File() + ": " + ComponentPath(context.Path());
    // A reference rather than `this`, because the component may be destroyed before the deferred
    // check runs.
    const platform::Ref<Executor> self(this);
    // This callback uses the context by reference, so the context must outlive it; the inner one
    // holds only copies.
    context.Defer([&context, self, where] {
        context.Defer([self, where] {
            if (Executor* executor = self.Get()) {
                // Cleared before the check, so a later read of the fields can schedule a new one.
                executor->m_ChainCheckScheduled = false;
                executor->CheckChain(where);
            }
        });
    });
}

void Executor::CheckChain(const std::string& where) const {
    // Joins the place and the field into one path: "level.json: objects[2].components[0]" with
    // ".action" gives "level.json: objects[2].components[0].action: " and then the problem.
    auto report = [&where](std::string_view field, std::string_view problem) {
        platform::log::Error(fmt::format("{}{}: {}", where, field, problem));
    };
    bool hasActions = false;
    for (std::size_t index = 0; index < components.size(); ++index) {
        const ComponentAction* entry = components[index].Get();
        // Empty entries are allowed, so a list holding nothing else does not count as having
        // actions.
        if (!entry) continue;
        hasActions = true;
        // An empty text means there is nothing to report; otherwise it completes the sentence that
        // begins with the action's type and object.
        const std::string problem = entry->BrokenLink();
        if (!problem.empty())
            report(fmt::format(".components[{}]", index),
                   fmt::format("{} on '{}' {}", entry->TypeName(), entry->gameObject().Name(), problem));
    }
    if (hasActions && !RunsActions(*this))
        report(".components", "executeType is Events, so these actions never run (make it Components or Both)");
    // Looks at wired calls only; listeners added from code are not considered.
    if (!action.Calls().empty() && !RunsEvent(*this))
        report(".action", "executeType is Components, so this event never runs (make it Events or Both)");
    // Either a collider or a rigid body on this same object is enough to pass.
    if ((moment == ExecuteMoment::Trigger || moment == ExecuteMoment::Collision) &&
        !gameObject().GetComponent<platform::Collider>() && !gameObject().GetComponent<platform::Rigidbody>())
        report(".moment", fmt::format("{} needs a collider or a rigid body on {}, which has none, so it never fires",
                                      moment == ExecuteMoment::Trigger ? "Trigger" : "Collision", Named(*this)));
    std::vector<const Executor*> loop;
    // The search starts from this executor each time, so when A and B call each other and both are
    // checked, each logs the loop from its own side.
    if (FindLoop(*this, *this, loop)) {
        std::string names;
        for (const Executor* step : loop) names += (names.empty() ? "" : " -> ") + Named(*step);
        report(".action", "the chain executes this executor again (" + names + "), so it would never end");
    }
}

}  // namespace InspectorProgramming

namespace platform {

void FieldCodec<InspectorProgramming::ActionList>::Read(const Json& json, InspectorProgramming::ActionList& value,
                                                        LoadContext& context) {
    // Only the entries are content; the owner was fixed at construction and is neither read nor
    // written.
    FieldCodec<std::vector<InspectorProgramming::ActionList::Entry>>::Read(json, value.Entries(), context);
    value.Owner().ScheduleChainCheck(context);
}

Json FieldCodec<InspectorProgramming::ActionList>::Write(const InspectorProgramming::ActionList& value,
                                                         SaveContext& context) {
    return FieldCodec<std::vector<InspectorProgramming::ActionList::Entry>>::Write(value.Entries(), context);
}

void FieldCodec<InspectorProgramming::ExecutionEvent>::Read(const Json& json,
                                                            InspectorProgramming::ExecutionEvent& value,
                                                            LoadContext& context) {
    // Names the base type's codec on purpose: using the event's own type here would call this
    // function again.
    FieldCodec<WiredEvent>::Read(json, value, context);
    value.Owner().ScheduleChainCheck(context);
}

Json FieldCodec<InspectorProgramming::ExecutionEvent>::Write(const InspectorProgramming::ExecutionEvent& value,
                                                             SaveContext& context) {
    return FieldCodec<WiredEvent>::Write(value, context);
}

}  // namespace platform
