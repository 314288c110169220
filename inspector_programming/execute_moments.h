#pragma once
// What an executor runs when it executes, when it executes by itself, and which phase of a contact counts.
// The numbers are fixed: content may give either the name or the number.
#include <cstdint>

#include "platform/content/enum_names.h"

namespace InspectorProgramming {

enum class ExecuteType : std::int32_t { Components = 0, Events = 1, Both = 2 };

enum class ExecuteMoment : std::int32_t {
    OnCalled = 0,   // never by itself: only Execute() (from a wired event) runs it
    OnStarted = 1,  // once, at the first frame
    OnEnable = 2,   // each time the component is enabled, the first time (before the first frame) included
    OnUpdate = 3,   // every frame
    AfterTime = 4,  // once, timeValue seconds of game time after the first frame
    EveryTime = 5,  // timeValue seconds after the first frame, then again timeValue seconds after each execution
    Trigger = 6,    // a trigger overlap in the phase colliderMoment, when the tag rule passes
    Collision = 7,  // a physics contact in the phase colliderMoment, when the tag rule passes
};

enum class ColliderMoment : std::int32_t { Enter = 0, Stay = 1, Exit = 2 };

}  // namespace InspectorProgramming

GRIPLING_ENUM_NAMES(InspectorProgramming::ExecuteType, {InspectorProgramming::ExecuteType::Components, "Components"},
                    {InspectorProgramming::ExecuteType::Events, "Events"},
                    {InspectorProgramming::ExecuteType::Both, "Both"})
GRIPLING_ENUM_NAMES(InspectorProgramming::ExecuteMoment,
                    {InspectorProgramming::ExecuteMoment::OnCalled, "OnCalled"},
                    {InspectorProgramming::ExecuteMoment::OnStarted, "OnStarted"},
                    {InspectorProgramming::ExecuteMoment::OnEnable, "OnEnable"},
                    {InspectorProgramming::ExecuteMoment::OnUpdate, "OnUpdate"},
                    {InspectorProgramming::ExecuteMoment::AfterTime, "AfterTime"},
                    {InspectorProgramming::ExecuteMoment::EveryTime, "EveryTime"},
                    {InspectorProgramming::ExecuteMoment::Trigger, "Trigger"},
                    {InspectorProgramming::ExecuteMoment::Collision, "Collision"})
GRIPLING_ENUM_NAMES(InspectorProgramming::ColliderMoment, {InspectorProgramming::ColliderMoment::Enter, "Enter"},
                    {InspectorProgramming::ColliderMoment::Stay, "Stay"},
                    {InspectorProgramming::ColliderMoment::Exit, "Exit"})
