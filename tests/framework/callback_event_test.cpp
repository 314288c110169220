// CallbackEvent<Args...>: subscription order, tokens, and changes to the list made from inside a notification.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/events/callback_event.h"

namespace {

using Engine::Events::CallbackEvent;
using Strings = std::vector<std::string>;

TEST(CallbackEventTest, CallsInSubscriptionOrderWithTheArgumentsAndUnsubscribeTakesOnlyItsToken) {
    CallbackEvent<const std::string&, int> event;
    Strings heard;
    EXPECT_FALSE(event.HasListeners());
    event.Invoke("nobody", 0);  // an empty list calls nobody

    // The outer lambda is a factory. Each listener keeps its own copy of the label, because the
    // parameter is gone once the factory returns, while the log is captured by reference so that
    // the listeners all write to the same one.
    const auto recorder = [&heard](const std::string& who) {
        return [&heard, who](const std::string& text, int n) { heard.push_back(who + " " + text + std::to_string(n)); };
    };
    const auto a = event.Subscribe(recorder("a"));
    const auto b = event.Subscribe(recorder("b"));
    EXPECT_NE(a, b);
    EXPECT_EQ(event.Count(), 2u);
    event.Invoke("x", 1);
    EXPECT_EQ(heard, (Strings{"a x1", "b x1"}));

    heard.clear();
    event.Unsubscribe(a);
    event.Unsubscribe(a);      // already gone: nothing happens
    // The event may give this number to a later subscriber. That c is still heard below shows that
    // unsubscribing a number early does not cancel whoever gets it afterwards.
    event.Unsubscribe(b + 1);  // never handed out: nothing happens
    const auto c = event.Subscribe([&](const std::string& text, int) { heard.push_back("c " + text); });
    EXPECT_NE(c, a) << "a token is not handed out twice";
    event.Invoke("y", 2);
    EXPECT_EQ(heard, (Strings{"b y2", "c y"}));
    EXPECT_EQ(event.Count(), 2u);
    EXPECT_TRUE(event.HasListeners());
}

TEST(CallbackEventTest, ChangesMadeDuringANotificationTakeEffectFromTheNextOne) {
    // The list is [a, b, c]; during the first notification a changes it as the case says.
    struct Case {
        const char* name;
        std::function<void(CallbackEvent<int>&, CallbackEvent<int>::Token self, CallbackEvent<int>::Token b,
                           Strings& heard)>
            change;
        Strings firstPass;
        Strings secondPass;
    };
    const Case cases[] = {
        {"a removes b: b is still called this time",
         [](auto& event, auto, auto b, Strings&) { event.Unsubscribe(b); }, {"a", "b", "c"}, {"a", "c"}},
        {"a removes itself", [](auto& event, auto self, auto, Strings&) { event.Unsubscribe(self); },
         {"a", "b", "c"}, {"b", "c"}},
        {"a adds a newcomer: it is called from the next time",
         [](auto& event, auto, auto, Strings& heard) {
             // The newcomer writes through a reference to the case's log, so that log must last
             // until the second notification.
             event.Subscribe([&heard](int) { heard.push_back("late"); });
         },
         {"a", "b", "c"}, {"a", "b", "c", "late"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CallbackEvent<int> event;
        Strings heard;
        bool first = true;
        // Both tokens are declared before the listener that reads them, because a token exists
        // only once Subscribe has returned. The listener captures them by reference and so sees
        // the final values when Invoke runs.
        CallbackEvent<int>::Token self = 0, b = 0;
        self = event.Subscribe([&](int) {
            heard.push_back("a");
            if (first) c.change(event, self, b, heard);
        });
        b = event.Subscribe([&](int) { heard.push_back("b"); });
        event.Subscribe([&](int) { heard.push_back("c"); });
        event.Invoke(1);
        EXPECT_EQ(heard, c.firstPass);
        // The listener reads this flag by reference, so the second notification leaves the list
        // alone and shows only what the first one changed.
        first = false;
        heard.clear();
        event.Invoke(2);
        EXPECT_EQ(heard, c.secondPass);
    }
}

TEST(CallbackEventTest, AListenerThatUnsubscribesItselfFinishesItsCallWithWhatItHolds) {
    CallbackEvent<> event;
    Strings heard;
    auto held = std::make_shared<std::string>("still here");
    CallbackEvent<>::Token token = 0;
    token = event.Subscribe([&, held] {
        event.Unsubscribe(token);  // drops the list's copy of this very function
        heard.push_back(*held);    // its captures must still be alive
    });
    // From here the listener's captures are the string's only owners. Reading it after the
    // unsubscribe works only if the function being run is kept alive until it returns.
    held.reset();
    event.Invoke();
    // The list is empty by now, so this call adds nothing and the text is expected just once.
    event.Invoke();
    EXPECT_EQ(heard, (Strings{"still here"}));
    EXPECT_FALSE(event.HasListeners());
}

}  // namespace
