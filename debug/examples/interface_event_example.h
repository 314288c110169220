#pragma once
// InterfaceEventExample: how a notification list is used. While enabled it keeps one ExecuteExample subscribed
// to `executions` (a new one at each enabling; disabling takes that same one out), and Execute() calls
// Execute() on every subscriber.
//
// Content: {"type": "InterfaceEventExample", "id": "executions"}; a Button's onClick calls "Execute".
#include <memory>

#include "debug/examples/execute_example.h"
#include "framework/events/interface_event.h"
#include "platform/content/reflect.h"
#include "platform/scene/component.h"

namespace Examples {

class InterfaceEventExample : public platform::Component {
public:
    static void Reflect(platform::TypeBuilder<InterfaceEventExample>& type);

    void OnEnable() override;
    void OnDisable() override;
    void Execute();

    Engine::Events::InterfaceEvent<IExecuteExample> executions;

private:
    platform::Ref<IExecuteExample> m_Subscribed;
};

}  // namespace Examples
