/*
 * Keeps a static list of loggers and forwards each event to them through Walk, which is given a
 * lambda making the one matching call. The list and the walk counter belong together: Walk raises
 * the counter while it iterates, and the adding and clearing methods check it first, because
 * changing the vector would invalidate the iterators in use.
 */
#include "apps/events_logger.h"

#include "apps/exception/exceptions.h"
#include "apps/layer_run.h"
#include "platform/core/errors.h"

namespace apps {

std::vector<platform::Ref<IEvent>> EventsLogger::m_EventLoggers;
// A count rather than a flag, because a logger may send another event from inside its call: the
// count goes 1, 2, 1, and changes stay refused until the outermost walk ends.
int EventsLogger::s_Walking = 0;

bool EventsLogger::isHasLoggers() { return !m_EventLoggers.empty(); }

int EventsLogger::totalLoggers() { return static_cast<int>(m_EventLoggers.size()); }

void EventsLogger::RefuseChangeDuringWalk() {
    if (s_Walking > 0)
        throw platform::InvalidOperationException("The loggers cannot change while an event is being sent to them.");
}

void EventsLogger::AddEvent(platform::Ref<IEvent> eventLogger) {
    if (!eventLogger) throw platform::ArgumentNullException();
    RefuseChangeDuringWalk();
    // Comes before the push, so that an engine that is current has its LayerRun, whose destructor
    // empties this list.
    LayerRun::TieToCurrentEngine();
    m_EventLoggers.push_back(std::move(eventLogger));
}

void EventsLogger::AddEvents(const std::vector<platform::Ref<IEvent>>& eventLoggers) {
    // Checked here as well as in AddEvent, so that an empty list is also refused during a walk.
    RefuseChangeDuringWalk();
    for (const auto& eventLogger : eventLoggers) {
        // Tested before AddEvent, which would raise the plain null-argument error instead.
        if (!eventLogger) throw exception::ArrayHasObjectNullException();
        AddEvent(eventLogger);
    }
}

void EventsLogger::ClearEvents() {
    RefuseChangeDuringWalk();
    m_EventLoggers.clear();
}

// Makes no walk check: it runs inside LayerRun's destructor, where an escaping exception would end
// the program.
void EventsLogger::EndRun() {
    m_EventLoggers.clear();
    s_Walking = 0;
}

template <class Call>
void EventsLogger::Walk(const Call& call) {
    // The destructor lowers the count even when a logger throws; otherwise every later add or
    // clear would be refused.
    struct WalkScope {
        WalkScope() { ++s_Walking; }
        ~WalkScope() { --s_Walking; }
    } scope;
    for (auto at = m_EventLoggers.rbegin(); at != m_EventLoggers.rend(); ++at)
        if (IEvent* logger = at->Get()) call(*logger);
}

void EventsLogger::CustomEvent(const std::string& eventName, float value) {
    Walk([&](IEvent& logger) { logger.CustomEvent(eventName, value); });
}

void EventsLogger::SessionEvent(const std::string& sessionName, SessionStatue statue) {
    Walk([&](IEvent& logger) { logger.SessionEvent(sessionName, statue); });
}

void EventsLogger::ProgressEvent(ProgressionStatus status, const std::string& progression, int score) {
    Walk([&](IEvent& logger) { logger.ProgressEvent(status, progression, score); });
}

void EventsLogger::ErrorEvent(ErrorSeverity severity, const std::string& message) {
    Walk([&](IEvent& logger) { logger.ErrorEvent(severity, message); });
}

void EventsLogger::IAPEvent(const std::string& productIAPID, float value) {
    Walk([&](IEvent& logger) { logger.IAPEvent(productIAPID, value); });
}

void EventsLogger::AdEvent(AdType adType, const std::string& placementName) {
    Walk([&](IEvent& logger) { logger.AdEvent(adType, placementName); });
}

}  // namespace apps
