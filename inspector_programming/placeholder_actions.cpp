/*
 * Supplies four actions that content can name and place but that cannot do their work. Each Invoke
 * goes to one shared function that throws, and each BrokenLink returns one shared text, which
 * Executor::CheckChain logs at load, before the action is ever run.
 */
#include "inspector_programming/placeholder_actions.h"

#include "platform/content/type_builder.h"
#include "platform/core/errors.h"

namespace InspectorProgramming {
namespace {
// Starts with a verb because CheckChain puts the action's type and object name in front of it.
constexpr const char* kNotMade = "is not implemented, so it fails whenever it runs";

// The name only serves the message, so each caller passes its own class name.
[[noreturn]] void NotImplemented(const char* name) {
    throw platform::NotImplementedException(std::string(name) + " is not implemented.");
}
}  // namespace

void ActionFollow::Reflect(platform::TypeBuilder<ActionFollow>& type) { type.Base<ComponentAction>(); }
void ActionFollow::Invoke() { NotImplemented("ActionFollow"); }
std::string ActionFollow::BrokenLink() const { return kNotMade; }

void ActionMove::Reflect(platform::TypeBuilder<ActionMove>& type) { type.Base<ComponentAction>(); }
void ActionMove::Invoke() { NotImplemented("ActionMove"); }
std::string ActionMove::BrokenLink() const { return kNotMade; }

void ActionRotate::Reflect(platform::TypeBuilder<ActionRotate>& type) { type.Base<ComponentAction>(); }
void ActionRotate::Invoke() { NotImplemented("ActionRotate"); }
std::string ActionRotate::BrokenLink() const { return kNotMade; }

void ActionTorque::Reflect(platform::TypeBuilder<ActionTorque>& type) { type.Base<ComponentAction>(); }
void ActionTorque::Invoke() { NotImplemented("ActionTorque"); }
std::string ActionTorque::BrokenLink() const { return kNotMade; }

}  // namespace InspectorProgramming
