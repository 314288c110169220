/*
 * Shows a notification list at work: OnEnable fills it, the Execute operation walks it, and
 * OnDisable empties out what was added. The body of ExecuteExample, the sample subscriber, is here
 * too.
 */
#include "debug/examples/interface_event_example.h"

#include "platform/content/type_builder.h"
#include "platform/core/log.h"

namespace Examples {

void ExecuteExample::Execute() { platform::log::Info("Is Executed..."); }

void InterfaceEventExample::Reflect(platform::TypeBuilder<InterfaceEventExample>& type) {
    type.Operation("Execute", &InterfaceEventExample::Execute);
}

void InterfaceEventExample::OnEnable() {
    m_Subscribed = platform::MakeShared<ExecuteExample>();
    executions.Subscribe(m_Subscribed);
}

void InterfaceEventExample::OnDisable() { executions.Unsubscribe(m_Subscribed); }

void InterfaceEventExample::Execute() {
    // The list hands each subscriber to the lambda, which decides what to call on it.
    executions.Invoke([](IExecuteExample& subscriber) { subscriber.Execute(); });
}

}  // namespace Examples
