#pragma once
// The two links of an executor's chain as fields: its list of actions and its designer-wired event. Both know
// the executor they belong to, so that reading either from content has the whole chain checked once the file's
// references are resolved (Executor::CheckChain): a problem is one error line naming the file and the JSON path.
//
//   "components": [{"id": "spawn"}, null, {"id": "win"}]           (missing entries are skipped when it runs)
//   "action": [{"target": {"id": "door"}, "operation": "Open"}]
#include <cstddef>
#include <vector>

#include "platform/content/reflect.h"
#include "platform/content/wired_event.h"
#include "platform/core/ref.h"

namespace InspectorProgramming {

class ComponentAction;
class Executor;

class ActionList {
public:
    using Entry = platform::Ref<ComponentAction>;

    explicit ActionList(Executor& owner) : m_Owner(&owner) {}
    ActionList(const ActionList&) = delete;
    ActionList& operator=(const ActionList&) = delete;

    Executor& Owner() const { return *m_Owner; }
    std::vector<Entry>& Entries() { return m_Entries; }
    const std::vector<Entry>& Entries() const { return m_Entries; }
    std::size_t size() const { return m_Entries.size(); }
    bool empty() const { return m_Entries.empty(); }
    const Entry& operator[](std::size_t index) const { return m_Entries[index]; }
    void push_back(Entry entry) { m_Entries.push_back(std::move(entry)); }
    void clear() { m_Entries.clear(); }
    auto begin() const { return m_Entries.begin(); }
    auto end() const { return m_Entries.end(); }

private:
    Executor* m_Owner;
    std::vector<Entry> m_Entries;
};

class ExecutionEvent : public platform::WiredEvent {
public:
    explicit ExecutionEvent(Executor& owner) : m_Owner(&owner) {}
    ExecutionEvent(const ExecutionEvent&) = delete;
    ExecutionEvent& operator=(const ExecutionEvent&) = delete;

    Executor& Owner() const { return *m_Owner; }
    // Set when it calls anything (wired calls or listeners added from code).
    bool IsSet() const { return !Calls().empty() || ListenerCount() > 0; }

private:
    Executor* m_Owner;
};

}  // namespace InspectorProgramming

template <>
struct platform::FieldCodec<InspectorProgramming::ActionList> {
    static void Read(const Json& json, InspectorProgramming::ActionList& value, LoadContext& context);
    static Json Write(const InspectorProgramming::ActionList& value, SaveContext& context);
};

template <>
struct platform::FieldCodec<InspectorProgramming::ExecutionEvent> {
    static void Read(const Json& json, InspectorProgramming::ExecutionEvent& value, LoadContext& context);
    static Json Write(const InspectorProgramming::ExecutionEvent& value, SaveContext& context);
};
