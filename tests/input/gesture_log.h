/*
 * Turns each click, begin-drag, drag and end-drag notification into one line of text, in order of
 * arrival, so tests can compare whole gestures as strings. SubscribeToAll() puts one log on the
 * hub's four static lists. Those lists outlive a test's scene, and UnsubscribeEveryone() clears
 * them of every subscriber, not just of logs.
 */
#pragma once
// A subscriber to all four gesture notifications that writes down what it was told, for the input tests.
#include <memory>
#include <string>
#include <vector>

#include "input/input_events.h"

namespace gripling::test {

class GestureLog final : public Input::IClick, public Input::IBeginDrag, public Input::IDrag, public Input::IEndDrag {
public:
    // Entries read "click init=(300,500) last=(300,500)".
    std::vector<std::string> entries;
    bool clickedDuringClick = false;

    void OnClick(Input::InputInfo data) override {
        // Read during delivery, because a look afterwards could not tell whether the hub sets its
        // flag before or after calling subscribers.
        clickedDuringClick = Input::InputEvents::isClicked();
        Write("click", data);
    }
    void OnBeginDrag(Input::InputInfo data) override { Write("begin", data); }
    void OnDrag(Input::InputInfo data) override { Write("drag", data); }
    void OnEndDrag(Input::InputInfo data) override { Write("end", data); }

    static void SubscribeToAll(const std::shared_ptr<GestureLog>& log) {
        Input::InputEvents::Click.Subscribe(platform::Ref<Input::IClick>(log));
        Input::InputEvents::BeginDrag.Subscribe(platform::Ref<Input::IBeginDrag>(log));
        Input::InputEvents::Drag.Subscribe(platform::Ref<Input::IDrag>(log));
        Input::InputEvents::EndDrag.Subscribe(platform::Ref<Input::IEndDrag>(log));
    }
    static void UnsubscribeEveryone() {
        Input::InputEvents::Click.UnsubscribeAll();
        Input::InputEvents::BeginDrag.UnsubscribeAll();
        Input::InputEvents::Drag.UnsubscribeAll();
        Input::InputEvents::EndDrag.UnsubscribeAll();
    }

private:
    static std::string Point(const platform::Vector3& point) {
        auto number = [](float value) {
            std::string text = std::to_string(value);
            // std::to_string gives six decimals: "300.000000" is cut to "300." and then "300", and
            // "514.500000" to "514.5". The decimal point keeps the zeros of 300 from being
            // stripped.
            text.erase(text.find_last_not_of('0') + 1);
            if (text.back() == '.') text.pop_back();
            return text;
        };
        return "(" + number(point.x) + "," + number(point.y) + ")";
    }
    void Write(const char* what, const Input::InputInfo& data) {
        entries.push_back(std::string(what) + " init=" + Point(data.initPoint) + " last=" + Point(data.lastPosition));
    }
};

}  // namespace gripling::test
