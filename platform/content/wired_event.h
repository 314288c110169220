#pragma once
// WiredEvent: a designer-wired list of calls, each a target (a component or scene object of the same file) and
// the name of one of its registered operations, called in order by Invoke(). In content:
//   "onClick": [{"target": {"id": "door"}, "operation": "Open"},
//               {"target": {"id": "lamp"}, "operation": "SetActive", "args": [false]}]
// Targets and operations are checked when the file loads (a misspelled operation gets a did-you-mean).
// A call whose target is gone by then is skipped.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/content/reflect.h"
#include "platform/core/ref.h"

namespace platform {

struct OperationInfo;

class WiredEvent {
public:
    struct Call {
        Ref<Object> target;
        std::string operation;
        std::shared_ptr<const Json> arguments;  // the "args" list as written (read once, never changed); null: none
        const OperationInfo* resolved = nullptr;
        void* castTarget = nullptr;  // the target as the operation's class
    };

    void Invoke() const;
    // Listeners added from code run after the wired calls.
    void AddListener(std::function<void()> listener) { m_Listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { m_Listeners.clear(); }
    const std::vector<Call>& Calls() const { return m_Calls; }
    std::vector<Call>& Calls() { return m_Calls; }
    std::size_t ListenerCount() const { return m_Listeners.size(); }

private:
    std::vector<Call> m_Calls;
    std::vector<std::function<void()>> m_Listeners;
};

template <>
struct FieldCodec<WiredEvent> {
    static void Read(const Json& json, WiredEvent& value, LoadContext& context);
    static Json Write(const WiredEvent& value, SaveContext& context);
};

}  // namespace platform
