/*
 * Keeps one list of marks and one physics step count for the whole process; Record stamps each
 * label with the current frame, game time and step count, and the queries return copies in
 * recording order.
 */
#include "tests/inspector_programming/execution_log.h"

#include "platform/content/type_builder.h"
#include "platform/core/time.h"

namespace gripling::test {

std::vector<Mark>& Marks() {
    // Built on the first call and handed out by reference, so a fixture's clear() empties the very
    // list Record appends to.
    static std::vector<Mark> marks;
    return marks;
}

std::vector<std::string> MarkLabels() {
    std::vector<std::string> labels;
    for (const Mark& mark : Marks()) labels.push_back(mark.label);
    return labels;
}

std::vector<Mark> MarksLabelled(const std::string& label) {
    std::vector<Mark> found;
    for (const Mark& mark : Marks())
        if (mark.label == label) found.push_back(mark);
    return found;
}

namespace {
// Not reset with the marks, so compare differences between steps, not absolute values; two live
// StepCounters would count each step twice.
std::int64_t g_Steps = 0;
}  // namespace

void StepCounter::FixedUpdate() { ++g_Steps; }
std::int64_t StepsBegun() { return g_Steps; }

void Record(const std::string& label) {
    // Aggregate initialisation: the values must stay in the order of Mark's fields.
    Marks().push_back({label, platform::Time::FrameCount(), platform::Time::GameTime(), g_Steps});
}

void ExecutionLog::Reflect(platform::TypeBuilder<ExecutionLog>& type) { type.Operation("Mark", &ExecutionLog::Mark); }

void RecordingAction::Reflect(platform::TypeBuilder<RecordingAction>& type) {
    type.Base<ComponentAction>().Field("label", &RecordingAction::label);
}

void RegisterExecutionTestTypes() {
    platform::RegisterType<ExecutionLog>("ExecutionLog");
    platform::RegisterType<RecordingAction>("RecordingAction");
}

}  // namespace gripling::test
