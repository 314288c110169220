/*
 * Checks how a static stack of event loggers delivers events: in what order loggers are called,
 * what a missing logger or an error in one does, and when the stack may change. Most loggers write
 * to one shared list, so the order of its strings is the order of the calls across loggers. The
 * stack is static and outlives a test, so the first fixture clears it after each one. The engine
 * test leaves that to the engine's stop.
 */
#include "apps/events_logger.h"

#include <gtest/gtest.h>

#include "apps/exception/exceptions.h"
#include "apps/progress_events.h"
#include "platform/core/errors.h"
#include "tests/apps/apps_test_support.h"
#include "tests/support/engine_fixture.h"

namespace {

using apps::EventsLogger;
using gripling::test::RecordingLogger;
using platform::Ref;

class EventsLoggerTest : public ::testing::Test {
protected:
    void TearDown() override { EventsLogger::ClearEvents(); }

    // Each call makes a separate logger, but all write to the fixture's `record`; the name is what
    // tells their entries apart.
    Ref<apps::IEvent> Logger(const std::string& name) {
        return Ref<apps::IEvent>(std::make_shared<RecordingLogger>(name, record));
    }
    // Leaves out the custom event's value and the progress event's score, so the defaults show up
    // in the record, both as 1.
    void SendOneOfEach() {
        EventsLogger::CustomEvent("c");
        EventsLogger::SessionEvent("s", apps::SessionStatue::Completed);
        EventsLogger::ProgressEvent(apps::ProgressionStatus::Start, "p");
        EventsLogger::ErrorEvent(apps::ErrorSeverity::Warning, "e");
        EventsLogger::IAPEvent("i", 0.99f);
        EventsLogger::AdEvent(apps::AdType::Banner, "a");
    }

    std::shared_ptr<std::vector<std::string>> record = std::make_shared<std::vector<std::string>>();
};

// Passes when the six calls return quietly: an exception that escaped one of them would fail the
// test.
TEST_F(EventsLoggerTest, WithoutLoggersEventsGoNowhere) {
    EXPECT_FALSE(EventsLogger::isHasLoggers());
    EXPECT_EQ(EventsLogger::totalLoggers(), 0);
    SendOneOfEach();
}

TEST_F(EventsLoggerTest, TheLoggerAddedLastGetsEachEventFirst) {
    EventsLogger::AddEvent(Logger("A"));
    EventsLogger::AddEvent(Logger("B"));
    EXPECT_TRUE(EventsLogger::isHasLoggers());
    EXPECT_EQ(EventsLogger::totalLoggers(), 2);
    SendOneOfEach();
    // The pairs show that one event reaches both loggers before the next is sent, with B, the
    // later one, ahead of A.
    EXPECT_EQ(*record, (std::vector<std::string>{
                           "B.CustomEvent(c, 1)", "A.CustomEvent(c, 1)",                            //
                           "B.SessionEvent(s, Completed)", "A.SessionEvent(s, Completed)",          //
                           "B.ProgressEvent(Start, p, 1)", "A.ProgressEvent(Start, p, 1)",          //
                           "B.ErrorEvent(Warning, e)", "A.ErrorEvent(Warning, e)",                  //
                           "B.IAPEvent(i, 0.99)", "A.IAPEvent(i, 0.99)",                            //
                           "B.AdEvent(Banner, a)", "A.AdEvent(Banner, a)"}));
}

// Adding does not look for duplicates: one logger put in twice takes two places on the stack.
TEST_F(EventsLoggerTest, ALoggerAddedTwiceGetsEachEventTwice) {
    auto logger = Logger("A");
    EventsLogger::AddEvents({logger, logger});
    EventsLogger::CustomEvent("twice", 2);
    EXPECT_EQ(*record, (std::vector<std::string>{"A.CustomEvent(twice, 2)", "A.CustomEvent(twice, 2)"}));
}

TEST_F(EventsLoggerTest, AddEventsStopsAtTheFirstMissingElementKeepingThoseBefore) {
    EventsLogger::AddEvent(Logger("first"));
    try {
        // A goes in before the null is met and B after it is never reached, so with "first" the
        // stack holds 2.
        EventsLogger::AddEvents({Logger("A"), nullptr, Logger("B")});
        FAIL() << "expected ArrayHasObjectNullException";
    } catch (const apps::exception::ArrayHasObjectNullException& error) {
        EXPECT_STREQ(error.what(), "One of objects in array has null value.");
        // The exception is also an ArgumentNullException, so a caller that catches the general
        // type handles both a null element here and a null given to AddEvent.
        EXPECT_NE(dynamic_cast<const platform::ArgumentNullException*>(&error), nullptr);
    }
    EXPECT_EQ(EventsLogger::totalLoggers(), 2);
    EventsLogger::CustomEvent("x");
    EXPECT_EQ(*record, (std::vector<std::string>{"A.CustomEvent(x, 1)", "first.CustomEvent(x, 1)"}));

    EXPECT_THROW(EventsLogger::AddEvent(nullptr), platform::ArgumentNullException);
    EXPECT_EQ(EventsLogger::totalLoggers(), 2);
}

// Raises on every event.
class FailingLogger : public RecordingLogger {
public:
    using RecordingLogger::RecordingLogger;
    // Throws in place of recording, so this logger leaves no entry of its own.
    void CustomEvent(const std::string&, float) override { throw platform::InvalidOperationException("broken"); }
};

// Adds or clears loggers from inside an event.
class MeddlingLogger : public RecordingLogger {
public:
    using RecordingLogger::RecordingLogger;
    // The "new" logger has no list and would dereference null on its first event; it gets none,
    // because adding it during a walk throws.
    void CustomEvent(const std::string& name, float) override {
        if (name == "add") EventsLogger::AddEvent(Ref<apps::IEvent>(std::make_shared<RecordingLogger>("new", nullptr)));
        if (name == "clear") EventsLogger::ClearEvents();
    }
};

// The walk goes B, F, A: B records, F throws, and A is never called.
TEST_F(EventsLoggerTest, ALoggersErrorEndsTheWalkAndReachesTheCaller) {
    EventsLogger::AddEvent(Logger("A"));
    EventsLogger::AddEvent(Ref<apps::IEvent>(std::make_shared<FailingLogger>("F", record)));
    EventsLogger::AddEvent(Logger("B"));
    EXPECT_THROW(EventsLogger::CustomEvent("x"), platform::InvalidOperationException);
    EXPECT_EQ(*record, (std::vector<std::string>{"B.CustomEvent(x, 1)"}));
    // The walk is over: the stack can change again.
    EventsLogger::ClearEvents();
    EXPECT_EQ(EventsLogger::totalLoggers(), 0);
}

TEST_F(EventsLoggerTest, TheStackCannotChangeDuringAWalk) {
    EventsLogger::AddEvent(Logger("A"));
    EventsLogger::AddEvent(Ref<apps::IEvent>(std::make_shared<MeddlingLogger>("M", record)));
    // M was added last and so is called first. The refused change throws out of M and ends the
    // walk before A, which leaves the record empty and both loggers in place.
    for (const char* change : {"add", "clear"}) {
        EXPECT_THROW(EventsLogger::CustomEvent(change), platform::InvalidOperationException) << change;
        EXPECT_EQ(EventsLogger::totalLoggers(), 2) << change;
    }
    EXPECT_TRUE(record->empty());
}

// The number is appended without padding, so 7 gives Level_7 and 120 gives Level_120; the score is
// the default 1.
TEST_F(EventsLoggerTest, LevelOutcomesAreProgressionEventsNamedAfterTheLevel) {
    EventsLogger::AddEvent(Logger("A"));
    apps::ProgressEvents::OnLevelStarted(1);
    apps::ProgressEvents::OnLevelFieled(3);
    apps::ProgressEvents::OnLevelCompleted(7);
    apps::ProgressEvents::OnLevelCompleted(120);
    EXPECT_EQ(*record, (std::vector<std::string>{
                           "A.ProgressEvent(Start, Level_1, 1)", "A.ProgressEvent(Fail, Level_3, 1)",
                           "A.ProgressEvent(Complete, Level_7, 1)", "A.ProgressEvent(Complete, Level_120, 1)"}));
}

// A logger that is a scene component.
class ComponentLogger : public platform::Component, public RecordingLogger {
public:
    // Has a list of its own, so the test's record holds only what the plain logger got.
    ComponentLogger() : RecordingLogger("component", std::make_shared<std::vector<std::string>>()) {}
};

class EventsLoggerEngineTest : public gripling::test::EngineTest {};

TEST_F(EventsLoggerEngineTest, ADestroyedComponentLoggerIsSkippedAndTheStackEndsWithTheEngine) {
    auto record = std::make_shared<std::vector<std::string>>();
    auto& object = engine().CreateObject("Logger");
    auto component = object.AddComponent<ComponentLogger>();
    EventsLogger::AddEvent(Ref<apps::IEvent>(std::make_shared<RecordingLogger>("plain", record)));
    // Added last, the component would be called first. Once it is destroyed, the walk has to pass
    // over it and still reach the plain logger below.
    EventsLogger::AddEvent(Ref<apps::IEvent>(component.Get()));
    engine().DestroyImmediate(object);
    EventsLogger::CustomEvent("x");
    EXPECT_EQ(*record, (std::vector<std::string>{"plain.CustomEvent(x, 1)"}));

    // The stop empties the whole stack, including the plain logger that never belonged to the
    // scene.
    StopEngine();
    EXPECT_EQ(EventsLogger::totalLoggers(), 0);
}

}  // namespace
