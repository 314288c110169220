#pragma once
// EventsLogger: the one fan-out of analytics events. Loggers sit on a stack; every event walks it from the
// logger added last to the first one added, calling the same operation with the same arguments.
//
// - A logger added twice gets each event twice. Events sent while the stack is empty go nowhere.
// - An error raised by a logger ends the walk there and goes on to the caller (later loggers miss the event).
// - The stack cannot change during a walk: adding or clearing from inside an event call raises an
//   invalid-operation error (which, uncaught, ends that walk).
// - A logger that is a scene component and has been destroyed is skipped.
// The stack holds references only; the loggers live for the whole application (the start-up keeps them).
#include <string>
#include <vector>

#include "apps/i_event.h"
#include "platform/core/ref.h"

namespace apps {

class EventsLogger {
public:
    EventsLogger() = delete;

    static bool isHasLoggers();
    static int totalLoggers();

    // A missing logger is a null-argument error.
    static void AddEvent(platform::Ref<IEvent> eventLogger);
    // Pushes the elements first to last; at the first missing one raises ArrayHasObjectNullException, keeping
    // those before it.
    static void AddEvents(const std::vector<platform::Ref<IEvent>>& eventLoggers);
    static void ClearEvents();

    static void CustomEvent(const std::string& eventName, float value = 1);
    static void SessionEvent(const std::string& sessionName, SessionStatue statue);
    static void ProgressEvent(ProgressionStatus status, const std::string& progression, int score = 1);
    static void ErrorEvent(ErrorSeverity severity, const std::string& message);
    static void IAPEvent(const std::string& productIAPID, float value);
    static void AdEvent(AdType adType, const std::string& placementName);

private:
    friend class LayerRun;
    template <class Call>
    static void Walk(const Call& call);
    static void RefuseChangeDuringWalk();
    static void EndRun();

    static std::vector<platform::Ref<IEvent>> m_EventLoggers;  // the top of the stack is the back
    static int s_Walking;
};

}  // namespace apps
