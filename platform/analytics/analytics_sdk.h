#pragma once
// AnalyticsSdk: the local analytics service. Starting it opens a session; every event is then appended as one
// JSON line to the events file in the data folder (events_file.h: whole lines only, rotated by size):
//
//   {"session":"5f0c9a1e2b7d4c83","seq":2,"time":"2025-01-31T12:00:00.125Z","event":"design",
//    "id":"ADS:ShowInterstitial:OnFinished","value":1}
//
// Fields: "session" (random 64-bit id in hex, one per start), "seq" (1, 2, ... within the session), "time" (UTC,
// milliseconds), "event" ("session_start", "session_end", "design", "progression", "error", "ad") and the
// event's own fields:
//   design       "id", "value" (absent when the event has none)
//   progression  "status" ("start", "complete", "fail", "undefined"), "progression", "score"
//   error        "severity" ("debug" ... "critical", "undefined"), "message"
//   ad           "action" ("show", ...), "adType" ("interstitial", ...), "adSdkName", "placement"
// Texts longer than kMaximumTextBytes are cut; bytes that are not UTF-8 are written as U+FFFD.
// Events sent before Start are dropped (with one warning). Nothing here throws to the caller.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/analytics/analytics_types.h"

namespace platform::analytics {

class EventsFile;

struct AnalyticsOptions {
    std::uint64_t maximumFileBytes = 1024 * 1024;
    int keptFiles = 3;
};

class AnalyticsSdk {
public:
    static constexpr std::size_t kMaximumTextBytes = 4096;

    // Events go to EventsFilePath(dataDirectory); an empty folder stores nothing (with a warning at Start).
    explicit AnalyticsSdk(std::filesystem::path dataDirectory);
    // Ends an open session with a "session_end" line.
    ~AnalyticsSdk();
    AnalyticsSdk(const AnalyticsSdk&) = delete;
    AnalyticsSdk& operator=(const AnalyticsSdk&) = delete;

    // The SDK of the current engine (one per engine, writing to its data folder). Shared, so a logger that holds
    // it keeps it working whatever is torn down first.
    static std::shared_ptr<AnalyticsSdk> ForCurrentEngine();

    static std::filesystem::path EventsFilePath(const std::filesystem::path& dataDirectory);
    std::filesystem::path EventsFilePath() const { return EventsFilePath(m_DataDirectory); }

    // Opens a session and writes its "session_start" line; a second call keeps the open session.
    void Start(const AnalyticsOptions& options = {});
    bool IsStarted() const { return m_Started; }
    const std::string& SessionId() const { return m_SessionId; }
    // Lines written in this session, the start line included.
    std::uint64_t LinesWritten() const { return m_Sequence; }

    void DesignEvent(std::string_view eventId, std::optional<float> value = std::nullopt);
    void ProgressionEvent(ProgressionStatus status, std::string_view progression, int score);
    void ErrorEvent(ErrorSeverity severity, std::string_view message);
    void AdEvent(AdAction action, AdType adType, std::string_view adSdkName, std::string_view placement);

private:
    class Line;
    void Write(Line& line);

    std::filesystem::path m_DataDirectory;
    std::unique_ptr<EventsFile> m_File;
    std::string m_SessionId;
    std::uint64_t m_Sequence = 0;
    bool m_Started = false;
    bool m_WarnedNotStarted = false;
};

}  // namespace platform::analytics
