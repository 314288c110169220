#include "platform/runtime/content_hot_reload.h"

#include <algorithm>

#include "platform/content/asset_database.h"
#include "platform/core/errors.h"
#include "platform/core/log.h"
#include "platform/core/message_text.h"
#include "platform/render/material.h"
#include "platform/runtime/content_reload_overlay.h"
#include "platform/scene/engine.h"

namespace platform {

namespace {

// Content errors read "file: path: what was expected" as they stand; anything else says what kind it is.
std::string ErrorLine(const std::exception& error) {
    return dynamic_cast<const ContentError*>(&error) ? std::string(error.what()) : DescribeFailure(error);
}

std::string Joined(const std::vector<std::string>& items) {
    std::string text;
    for (const auto& item : items) text += (text.empty() ? "" : ", ") + item;
    return text;
}

}  // namespace

bool ContentHotReload::IsMaterial(const Object& asset) { return dynamic_cast<const Material*>(&asset) != nullptr; }

ContentHotReload::ContentHotReload(Engine& engine, Options options)
    : m_Engine(engine),
      m_Options(std::move(options)),
      m_Watcher(engine.Service<AssetDatabase>().ContentDirectory()),
      m_LastPoll(std::chrono::steady_clock::now()),
      m_Log(std::make_unique<log::Capture>()) {
    if (!m_Options.inPlace) m_Options.inPlace = IsMaterial;
    NoteRunningScene();
}

void ContentHotReload::NoteRunningScene() {
    const std::string& active = m_Engine.ActiveScene().name();
    if (m_Engine.Service<AssetDatabase>().HasScene(active)) {
        m_Scene = active;
    } else if (!m_Scene.empty()) {
        // The scene was lost: a load that failed (a broken file when the game handed over to a scene) leaves an
        // empty one. Its error goes on screen; a fix restarts the scene that ran before it.
        const auto& lines = m_Log->Lines();
        for (auto line = lines.rbegin(); line != lines.rend(); ++line)
            if (line->level == log::Level::Error) {
                Show(line->text, true);
                break;
            }
    }
    m_Log->Clear();  // only the lines since the last poll count, so the capture stays small
}

ContentHotReload::~ContentHotReload() = default;

void ContentHotReload::PollWhenDue() {
    if (std::chrono::steady_clock::now() - m_LastPoll >= m_Options.period) Poll();
}

void ContentHotReload::Poll() {
    // Whatever a designer's edit does, the run goes on: a failure here is a line on screen, never the end.
    try {
        PollFiles();
    } catch (const std::exception& error) {
        const std::string line = ErrorLine(error);
        log::Error("reloading changed content: " + line);
        Show(line, true);
    }
}

void ContentHotReload::PollFiles() {
    m_LastPoll = std::chrono::steady_clock::now();
    NoteRunningScene();
    std::vector<std::filesystem::path> files = m_Watcher.Poll();
    if (files.empty()) return;  // a refused change is only tried again when something changes
    // The files of a refused change go again with the new ones, so a fix applies everything it held back.
    for (const auto& file : m_Refused)
        if (std::find(files.begin(), files.end(), file) == files.end()) files.push_back(file);
    std::sort(files.begin(), files.end());

    ContentReload reload = m_Engine.Service<AssetDatabase>().ReloadFiles(files, m_Options.inPlace);
    struct ForgetOwnLines {
        log::Capture& log;
        ~ForgetOwnLines() { log.Clear(); }
    } forget{*m_Log};
    if (!reload.accepted) {
        m_Refused = std::move(files);
        log::Error(reload.error + " (not reloaded: the running scene goes on)");
        Show(reload.error, true);
        return;
    }
    m_Refused.clear();
    std::string note;
    if (!reload.keptRunning.empty()) {
        note = Joined(reload.keptRunning) + ": changed, but this data keeps what it loaded while the game runs; "
                                            "the change takes effect at the next start";
        log::Warning(note);
    }
    Show(note, false);
    if (!reload.reloaded.empty()) {
        log::Info("reloaded " + Joined(reload.reloaded));
        Restart();
    }
}

void ContentHotReload::Restart() {
    // The scene that ran last: a scene that failed to load leaves an empty one behind, and the fix brings it back.
    const std::string scene = m_Scene;
    if (scene.empty()) return;  // only scenes made in code ran: nothing to load again
    std::string failure;
    {
        log::Capture capture;
        try {
            m_Engine.LoadSceneNow(scene);
        } catch (const std::exception& error) {
            failure = ErrorLine(error);
            log::Error("restarting the scene " + scene + " after a reload: " + failure);
        }
        if (failure.empty())
            for (const auto& line : capture.Lines())
                if (line.level == log::Level::Error) {
                    failure = line.text;
                    break;
                }
    }
    ++m_Restarts;
    if (!failure.empty()) Show(failure, true);
}

void ContentHotReload::Show(std::string message, bool error) {
    m_Message = OneLine(message);  // whatever a file's name or text holds, the screen shows one line of it
    m_MessageIsError = error && !m_Message.empty();
    if (m_Message.empty() && !m_Overlay) return;  // nothing to say: no overlay is made
    if (!m_Overlay) {
        GameObject& holder = m_Engine.CreateObject("Content reload overlay");
        m_Engine.DontDestroyOnLoad(holder);
        m_Overlay = holder.AddComponent<ContentReloadOverlay>();
    }
    m_Overlay->Show(m_Message, m_MessageIsError);
}

}  // namespace platform
