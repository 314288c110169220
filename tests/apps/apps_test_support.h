#pragma once
// Shared pieces of the ads and analytics tests: a drawer that records what the ads windows draw and clicks a
// button by its text, a logger that records the order events reach it, and the event lines of the log.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "apps/adsview/gui_drawer.h"
#include "apps/adsview/window.h"
#include "apps/i_event.h"
#include "platform/core/log.h"
#include "platform/scene/engine.h"

namespace gripling::test {

class RecordingDrawer : public apps::adsview::GUIDrawer {
public:
    struct Call {
        std::string kind;  // "Box", "Button", "Label"
        platform::Rect rect;
        std::string text;
        int fontSize = 0;  // the skin's size for boxes and buttons, the style's for labels
        platform::TextAnchor alignment = platform::TextAnchor::UpperLeft;
    };

    platform::GUIStyle& Skin(apps::adsview::SkinStyle style) override;
    void Box(const platform::Rect& rect, const platform::GUIContent& content) override;
    bool Button(const platform::Rect& rect, const platform::GUIContent& content) override;
    void Label(const platform::Rect& rect, std::string_view text, const platform::GUIStyle& style) override;

    // Runs the engine's OnGUI callbacks once with this drawer current; returns what was drawn.
    const std::vector<Call>& Pass(platform::Engine& engine);
    // The calls of the last pass of that kind showing `text`.
    std::vector<Call> Find(const std::string& kind, const std::string& text) const;

    std::vector<Call> calls;
    platform::GUISkin skin;
};

// Taps the screen where a player would, at (x, y) pixels from the top left, through the engine's scripted
// pointer, and runs the two frames of the tap (down, then up: the GUI's buttons click on the second).
void TapAt(platform::Engine& engine, float x, float yFromTop);
// Taps the middle of the button showing `text` in the window.
void TapButton(platform::Engine& engine, const apps::adsview::Window& window, const std::string& text);

// Records "name.Operation(arguments)" into a shared list.
class RecordingLogger : public apps::IEvent {
public:
    RecordingLogger(std::string name, std::shared_ptr<std::vector<std::string>> record)
        : m_Name(std::move(name)), m_Record(std::move(record)) {}
    void CustomEvent(const std::string& eventName, float value) override;
    void SessionEvent(const std::string& sessionName, apps::SessionStatue statue) override;
    void ProgressEvent(apps::ProgressionStatus status, const std::string& progression, int score) override;
    void ErrorEvent(apps::ErrorSeverity severity, const std::string& message) override;
    void IAPEvent(const std::string& productIAPID, float price) override;
    void AdEvent(apps::AdType adType, const std::string& placementName) override;

private:
    void Note(const std::string& what) { m_Record->push_back(m_Name + "." + what); }
    std::string m_Name;
    std::shared_ptr<std::vector<std::string>> m_Record;
};

// The lines of the debug logger ("Design-Event, ...", "Ads-Event, ...") among everything logged.
std::vector<std::string> EventLines(const platform::log::Capture& log);

}  // namespace gripling::test
