/*
 * Helpers that let the app tests see and touch the ads' GUI and read what was logged.
 * RecordingDrawer stands in for the real drawing and keeps each call with its rectangle, text and
 * font size, while the tap functions send scripted pointer input through whole engine frames.
 * RecordingLogger and EventLines do the same job for events, as plain text that is easy to
 * compare.
 */
#include "tests/apps/apps_test_support.h"

#include <gtest/gtest.h>

#include "apps/adsview/gui_button.h"
#include "apps/enum_names.h"
#include "apps/number_text.h"
#include "platform/core/screen.h"
#include "platform/input/scripted_pointer.h"

namespace gripling::test {

// Returns a reference, so a font size written through it shows in the calls recorded afterwards.
// Label also serves values outside the enum.
platform::GUIStyle& RecordingDrawer::Skin(apps::adsview::SkinStyle style) {
    switch (style) {
        case apps::adsview::SkinStyle::Box: return skin.box;
        case apps::adsview::SkinStyle::Button: return skin.button;
        case apps::adsview::SkinStyle::Label: break;
    }
    return skin.label;
}

void RecordingDrawer::Box(const platform::Rect& rect, const platform::GUIContent& content) {
    calls.push_back({"Box", rect, content.text, skin.box.fontSize});
}

// Reports no click, so a recorded pass never sets off a button's action.
bool RecordingDrawer::Button(const platform::Rect& rect, const platform::GUIContent& content) {
    calls.push_back({"Button", rect, content.text, skin.button.fontSize});
    return false;
}

void RecordingDrawer::Label(const platform::Rect& rect, std::string_view text, const platform::GUIStyle& style) {
    calls.push_back({"Label", rect, std::string(text), style.fontSize, style.alignment});
}

// The drawer is in use only until `scope` ends with this call. The result refers to `calls`
// itself, so the next Pass overwrites it.
const std::vector<RecordingDrawer::Call>& RecordingDrawer::Pass(platform::Engine& engine) {
    calls.clear();
    Scope scope(*this);
    engine.InvokeOnGUI();
    return calls;
}

// Returns copies in drawing order, which stay valid after another Pass.
std::vector<RecordingDrawer::Call> RecordingDrawer::Find(const std::string& kind, const std::string& text) const {
    std::vector<Call> found;
    for (const auto& call : calls)
        if (call.kind == kind && call.text == text) found.push_back(call);
    return found;
}

void TapAt(platform::Engine& engine, float x, float yFromTop) {
    platform::ScriptedPointer& pointer = platform::UseScriptedPointer();
    // The pointer counts y from the bottom while the GUI counts from the top: on a screen 1920
    // high, 70 from the top becomes 1850.
    pointer.Tap({x, static_cast<float>(platform::Screen::Height()) - yFromTop});
    engine.RunFrames(2);
}

void TapButton(platform::Engine& engine, const apps::adsview::Window& window, const std::string& text) {
    // The first button with the text is tapped in its middle: an X at (960, 20) of 100 x 100 gets
    // the tap at (1010, 70). If none matches, the test is marked as failed but goes on.
    for (const auto& button : window.windowObject()->GetComponents<apps::adsview::GUIButton>())
        if (button->content().text == text) {
            const platform::Rect& rect = button->rect();
            TapAt(engine, rect.x + rect.width / 2, rect.y + rect.height / 2);
            return;
        }
    ADD_FAILURE() << "no button \"" << text << "\" in the window " << window.windowObject()->Name();
}

// Each event is noted as its method's name with the arguments in order, such as "CustomEvent(a,
// 2.5)".
void RecordingLogger::CustomEvent(const std::string& eventName, float value) {
    Note("CustomEvent(" + eventName + ", " + apps::NumberText(value) + ")");
}
void RecordingLogger::SessionEvent(const std::string& sessionName, apps::SessionStatue statue) {
    Note("SessionEvent(" + sessionName + ", " + apps::MemberName(statue) + ")");
}
void RecordingLogger::ProgressEvent(apps::ProgressionStatus status, const std::string& progression, int score) {
    Note("ProgressEvent(" + apps::MemberName(status) + ", " + progression + ", " + std::to_string(score) + ")");
}
void RecordingLogger::ErrorEvent(apps::ErrorSeverity severity, const std::string& message) {
    Note("ErrorEvent(" + apps::MemberName(severity) + ", " + message + ")");
}
void RecordingLogger::IAPEvent(const std::string& productIAPID, float price) {
    Note("IAPEvent(" + productIAPID + ", " + apps::NumberText(price) + ")");
}
void RecordingLogger::AdEvent(apps::AdType adType, const std::string& placementName) {
    Note("AdEvent(" + apps::MemberName(adType) + ", " + placementName + ")");
}

// Picks the debug logger's lines by the "-Event, " after their kind; "Events is initialized" does
// not contain it and is left out.
std::vector<std::string> EventLines(const platform::log::Capture& log) {
    std::vector<std::string> lines;
    for (const auto& text : log.Texts())
        if (text.find("-Event, ") != std::string::npos) lines.push_back(text);
    return lines;
}

}  // namespace gripling::test
