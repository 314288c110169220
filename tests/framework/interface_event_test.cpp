// InterfaceEvent<T>: delivery order, duplicates, gone subscribers, and changes to the list made from inside a pass.
#include <gtest/gtest.h>

#include "framework/events/interface_event.h"
#include "platform/scene/engine.h"
#include "tests/support/engine_fixture.h"

namespace {

using Engine::Events::InterfaceEvent;
using platform::Ref;
using Strings = std::vector<std::string>;

class IHear {
public:
    virtual ~IHear() = default;
    virtual void Hear() = 0;
};

Strings g_Heard;

// A plain subscriber that can act on the list while it is being called.
class Listener : public IHear {
public:
    explicit Listener(std::string label) : name(std::move(label)) {}
    // The name is logged before the hook runs, so a hook that throws or changes the list still
    // leaves a trace of the call. An empty hook is skipped, because calling an empty std::function
    // would throw.
    void Hear() override {
        g_Heard.push_back(name);
        if (onHear) onHear();
    }
    std::string name;
    std::function<void()> onHear;
};

class ListeningComponent : public platform::Component, public IHear {
public:
    void Hear() override { g_Heard.push_back(gameObject().Name()); }
};

// The action handed to Invoke, which applies it to one subscriber after another.
const auto kHear = [](IHear& subscriber) { subscriber.Hear(); };

class InterfaceEventTest : public gripling::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_Heard.clear();
    }
    Ref<Listener> Make(const std::string& name) { return platform::MakeShared<Listener>(name); }
    // The handle is to the interface, but the engine decides how long the component lives. Once
    // its object is destroyed, the event treats this handle as null.
    Ref<IHear> ComponentOn(const std::string& objectName) {
        return Ref<IHear>(engine().CreateObject(objectName).AddComponent<ListeningComponent>());
    }
    InterfaceEvent<IHear> event;
};

TEST_F(InterfaceEventTest, CallsInSubscriptionOrderOncePerOccurrenceAndUnsubscribeRemovesTheFirst) {
    auto a = Make("a"), b = Make("b");
    event.Invoke(kHear);  // an empty list calls nobody
    event.Subscribe(a);
    event.Subscribe(b);
    event.Subscribe(a);
    event.Invoke(kHear);
    EXPECT_EQ(g_Heard, (Strings{"a", "b", "a"}));

    g_Heard.clear();
    // Only the first of the two entries goes: [a, b, a] becomes [b, a], so a is still called, but
    // now after b.
    event.Unsubscribe(a);
    event.Unsubscribe(Make("stranger"));  // not in the list: nothing happens
    event.Invoke(kHear);
    EXPECT_EQ(g_Heard, (Strings{"b", "a"}));
}

TEST_F(InterfaceEventTest, DestroyedSubscribersAreSkippedUntilCleanNullsRemovesThem) {
    auto first = ComponentOn("gone 1");
    auto live = ComponentOn("live");
    auto second = ComponentOn("gone 2");
    auto last = Make("last");
    for (const auto& subscriber : {first, live, second, Ref<IHear>(last)}) event.Subscribe(subscriber);
    // The interface knows nothing of scene objects, so the handle is turned back into a component
    // to reach the object to destroy.
    engine().Destroy(first.As<platform::Component>()->gameObject());
    engine().Destroy(second.As<platform::Component>()->gameObject());
    Step();

    event.Invoke(kHear);
    EXPECT_EQ(g_Heard, (Strings{"live", "last"}));
    // Count includes dead entries, so it stays at 4 until CleanNulls drops the two destroyed ones
    // and closes the gaps without changing the order of the rest.
    EXPECT_EQ(event.Count(), 4u);  // skipped, not removed

    event.CleanNulls();
    EXPECT_EQ(event.Count(), 2u);
    g_Heard.clear();
    event.Invoke(kHear);
    EXPECT_EQ(g_Heard, (Strings{"live", "last"}));
}

TEST_F(InterfaceEventTest, ChangesMadeDuringAPassFollowTheWalkInPlace) {
    // The list is [a, b, c]; during the first pass a changes it as the case says; the second pass changes nothing.
    struct Case {
        const char* name;
        std::function<void(InterfaceEvent<IHear>&, const Ref<Listener>& a, const Ref<Listener>& late)> change;
        Strings firstPass;
        Strings secondPass;
    };
    // The pass walks the live list by position. When a, at position 0, removes itself, the list
    // becomes [b, c] and the walk goes on to position 1, which is c, so b is missed once. An entry
    // added at the end is still ahead of the walk and gets called, and an emptied list has no next
    // position.
    const Case cases[] = {
        {"a unsubscribes itself: b is skipped this pass only",
         [](auto& list, const auto& a, const auto&) { list.Unsubscribe(a); }, {"a", "c"}, {"b", "c"}},
        {"a subscribes a newcomer: it is called in the same pass",
         [](auto& list, const auto&, const auto& late) { list.Subscribe(late); }, {"a", "b", "c", "late"},
         {"a", "b", "c", "late"}},
        {"a empties the list: the pass ends after a",
         [](auto& list, const auto&, const auto&) { list.UnsubscribeAll(); }, {"a"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InterfaceEvent<IHear> list;
        auto a = Make("a"), b = Make("b"), third = Make("c"), late = Make("late");
        bool firstPass = true;
        // The flag is read by reference at each call. Without it the newcomer would be subscribed
        // again in the second pass and heard twice there.
        a->onHear = [&] {
            if (firstPass) c.change(list, a, late);
        };
        for (const auto& subscriber : {a, b, third}) list.Subscribe(subscriber);
        g_Heard.clear();
        list.Invoke(kHear);
        EXPECT_EQ(g_Heard, c.firstPass);
        firstPass = false;
        g_Heard.clear();
        list.Invoke(kHear);
        EXPECT_EQ(g_Heard, c.secondPass);
    }
}

TEST_F(InterfaceEventTest, ASubscriberOwnedOnlyByTheListSurvivesUnsubscribingItselfMidCall) {
    {
        auto alone = Make("alone");
        // The hook holds a bare pointer on purpose. A counted handle stored in the listener's own
        // hook would keep the listener alive by itself, and the test would prove nothing.
        alone->onHear = [this, raw = alone.Get()] {
            event.Unsubscribe(Ref<IHear>(raw));  // drops the list's share while Hear() is still running
            // The temporary handle ended with the previous statement and the list has dropped its
            // share, so only the running Invoke can still be keeping the listener and its name
            // alive.
            g_Heard.push_back(raw->name + " still here");
        };
        event.Subscribe(alone);
    }
    event.Invoke(kHear);
    EXPECT_EQ(g_Heard, (Strings{"alone", "alone still here"}));
    EXPECT_EQ(event.Count(), 0u);
}

TEST_F(InterfaceEventTest, AFailingSubscriberEndsThePassAndLeavesTheListAsItWas) {
    auto a = Make("a"), b = Make("b");
    a->onHear = [] { throw std::runtime_error("broken handler"); };
    event.Subscribe(a);
    event.Subscribe(b);
    // The exception passes out of Invoke to the caller, so b is not reached, and neither entry is
    // removed.
    EXPECT_THROW(event.Invoke(kHear), std::runtime_error);
    EXPECT_EQ(g_Heard, Strings{"a"});
    EXPECT_EQ(event.Count(), 2u);
    a->onHear = nullptr;
}

TEST_F(InterfaceEventTest, NullSubscribersAndAMissingActionAreRefused) {
    auto a = Make("a");
    event.Subscribe(a);
    auto gone = ComponentOn("gone");
    engine().Destroy(gone.As<platform::Component>()->gameObject());
    Step();
    // Two kinds of null are tried: a handle that was empty from the start and one whose object has
    // since been destroyed. Both are refused when subscribing and when unsubscribing, and the list
    // keeps its one entry.
    for (const Ref<IHear>& null : {Ref<IHear>(), gone}) {
        EXPECT_THROW(event.Subscribe(null), platform::ArgumentNullException);
        EXPECT_THROW(event.Unsubscribe(null), platform::ArgumentNullException);
    }
    EXPECT_EQ(event.Count(), 1u);
    // The list has a live subscriber here, so the refusal is about the missing action, and a is
    // not called.
    EXPECT_THROW(event.Invoke(nullptr), platform::NullReferenceException);
    EXPECT_TRUE(g_Heard.empty());
}

}  // namespace
