#pragma once
// ContentHotReload: a running game's link to its content folder, for designers. A few times a second it looks
// for content files that changed on disk (ContentWatcher). A change that loads (AssetDatabase::ReloadFiles checks
// every changed file, and what uses it, before swapping anything in) restarts the active scene, so the level
// starts again with the new content. A change that does not load is refused: the running scene goes on as it
// was, and its error line (the file, the JSON path and what was expected) shows over the top of the screen until
// a change loads again. A scene that failed to load (the game handed over to it with a broken file in it) shows
// its error the same way, and the fix restarts the scene that ran before it. Saved data assets (the progress,
// the coins) keep their state across every restart.
//
// Nothing watches unless it makes one: the game's window run does when watching is on (--watch, the default on
// the source tree's content); headless runs and tests do not, so replays stay pure. A test drives one with
// Poll() between frames, without sleeping.
//
//   ContentHotReload reload(engine, {});
//   while (engine.Frame()) reload.PollWhenDue();
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/content/content_watcher.h"
#include "platform/core/ref.h"

namespace platform {

class ContentReloadOverlay;
class Engine;
class Object;
namespace log {
class Capture;
}

class ContentHotReload {
public:
    struct Options {
        // The loaded data assets that take a changed file's fields in place; every other one keeps what it loaded
        // until the next start (and the screen says so). Empty: materials only.
        std::function<bool(const Object& asset)> inPlace;  // AssetDatabase::InPlacePolicy
        // How often PollWhenDue looks at the files.
        std::chrono::milliseconds period{250};
    };

    // Remembers the content files as they are now; changes from here on are reloaded.
    ContentHotReload(Engine& engine, Options options);
    ~ContentHotReload();
    ContentHotReload(const ContentHotReload&) = delete;
    ContentHotReload& operator=(const ContentHotReload&) = delete;

    // Polls when the period has passed since the last poll (the window's loop calls it after every frame).
    void PollWhenDue();
    // Looks at the files now and applies what changed. Between frames only: a restart replaces the scene.
    void Poll();

    // What the screen shows: the error of a refused change (or of a restart that logged one), or a note about
    // data assets that keep running; empty when the running game is what the files say.
    const std::string& Message() const { return m_Message; }
    bool MessageIsError() const { return m_MessageIsError; }
    // How many times a change restarted the scene.
    int Restarts() const { return m_Restarts; }

    // The default of Options::inPlace: materials (plain colours and a shader, read each frame).
    static bool IsMaterial(const Object& asset);

private:
    void PollFiles();
    void NoteRunningScene();
    void Restart();
    void Show(std::string message, bool error);

    Engine& m_Engine;
    Options m_Options;
    ContentWatcher m_Watcher;
    std::string m_Scene;  // the content scene that runs (or ran last), which a restart loads again
    std::vector<std::filesystem::path> m_Refused;  // the files of a refused change, tried again with the next one
    std::chrono::steady_clock::time_point m_LastPoll;
    std::string m_Message;
    bool m_MessageIsError = false;
    int m_Restarts = 0;
    Ref<ContentReloadOverlay> m_Overlay;
    std::unique_ptr<log::Capture> m_Log;  // what was logged since the last poll (a failed scene load's error)
};

}  // namespace platform
