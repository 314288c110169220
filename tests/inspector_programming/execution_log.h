#pragma once
// What the executor tests observe: a component whose wired operation "Mark" writes down a label with the frame
// and game time, an action that does the same, and level commands that count what they were asked.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/states/level_commands.h"
#include "inspector_programming/component_action.h"
#include "platform/scene/component.h"

namespace gripling::test {

struct Mark {
    std::string label;
    std::int64_t frame;
    double time;
    std::int64_t step;  // physics steps begun so far (StepCounter)
};

// Every mark of the running test, in order (cleared by the fixtures).
std::vector<Mark>& Marks();
std::vector<std::string> MarkLabels();
std::vector<Mark> MarksLabelled(const std::string& label);
void Record(const std::string& label);

class ExecutionLog : public platform::Component {
public:
    static void Reflect(platform::TypeBuilder<ExecutionLog>& type);
    void Mark(std::string label) { Record(label); }
};

class RecordingAction : public InspectorProgramming::ComponentAction {
public:
    static void Reflect(platform::TypeBuilder<RecordingAction>& type);
    void Invoke() override { Record(label); }
    std::string label;
};

// Counts the physics steps: its FixedUpdate runs just before each step.
class StepCounter : public platform::Component {
public:
    void FixedUpdate() override;
};
std::int64_t StepsBegun();

// The game manager's three commands, counted.
class CountingLevelCommands : public Engine::IMakeStarted, public Engine::IMakeFailed, public Engine::IMakeCompleted {
public:
    void MakeStarted() override { ++started; }
    void MakeFailed() override { ++failed; }
    void MakeCompleted() override { ++completed; }
    int started = 0, failed = 0, completed = 0;
};

// Registers the types above (once per process; every engine finds them).
void RegisterExecutionTestTypes();

}  // namespace gripling::test
