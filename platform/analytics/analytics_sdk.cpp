/*
 * Turns analytics calls into JSON lines and hands them to an EventsFile. Each event method fills a
 * Line with its own fields and passes it to Write, which numbers it, stamps session and time on it
 * and appends it. Start has to come first: it makes the session id and opens the file. The
 * destructor closes the session through the same path.
 */
#include "platform/analytics/analytics_sdk.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <random>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/analytics/events_file.h"
#include "platform/core/log.h"
#include "platform/scene/engine.h"

namespace platform::analytics {

using OrderedJson = nlohmann::ordered_json;

// One event line under construction: the common fields first, then the event's own.
class AnalyticsSdk::Line {
public:
    explicit Line(std::string_view event) : m_Event(event) {}
    template <class Value>
    Line& Set(const char* key, Value&& value) {
        m_Fields[key] = std::forward<Value>(value);
        return *this;
    }
    Line& SetText(const char* key, std::string_view text) {
        // The cut counts bytes, so it can split a multi-byte character; the replacing error
        // handler in Write then turns the broken rest into U+FFFD.
        if (text.size() > kMaximumTextBytes) text = text.substr(0, kMaximumTextBytes);
        m_Fields[key] = std::string(text);
        return *this;
    }
    // The ordered JSON type keeps insertion order, so the common fields lead each line. An event
    // field named like a common one would overwrite its value, so those four names are reserved.
    OrderedJson Build(const std::string& session, std::uint64_t sequence, const std::string& time) const {
        OrderedJson json;
        json["session"] = session;
        json["seq"] = sequence;
        json["time"] = time;
        json["event"] = m_Event;
        for (const auto& [key, value] : m_Fields.items()) json[key] = value;
        return json;
    }

private:
    std::string m_Event;
    OrderedJson m_Fields = OrderedJson::object();
};

namespace {

// The engine's service is this small holder, not the SDK itself, so that the SDK can be handed out
// as a shared pointer that may outlive the engine.
struct EngineAnalytics {
    explicit EngineAnalytics(Engine& engine) : sdk(std::make_shared<AnalyticsSdk>(engine.Options().dataDirectory)) {}
    std::shared_ptr<AnalyticsSdk> sdk;
};

std::string NewSessionId() {
    // Not the engine's seeded random source: drawing from it would change the game's own random sequence.
    std::random_device device;
    const std::uint64_t high = device();
    const std::uint64_t low = device();
    // Two 32-bit draws make one 64-bit number, padded to 16 hex digits: 1 and 2 give
    // 0000000100000002.
    return fmt::format("{:016x}", (high << 32) ^ low);
}

std::string UtcNow() {
    using namespace std::chrono;
    // The clock is read once, so the seconds and the milliseconds belong to the same moment.
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto milliseconds = duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    // The tm structure counts years from 1900 and months from 0, so 125 and 0 print as 2025-01.
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                       utc.tm_hour, utc.tm_min, utc.tm_sec, milliseconds);
}

// The shortest decimal that reads back as the same float (2.5, 0.1), not the float's double expansion.
OrderedJson FloatValue(float value) {
    // JSON has no notation for infinity or NaN, so these are written as null.
    if (!std::isfinite(value)) return nullptr;
    return OrderedJson::parse(fmt::format("{}", value));  // the JSON reader ignores the C locale
}

}  // namespace

AnalyticsSdk::AnalyticsSdk(std::filesystem::path dataDirectory) : m_DataDirectory(std::move(dataDirectory)) {}

AnalyticsSdk::~AnalyticsSdk() {
    // An SDK that was never started has no session to end. The file member is still alive while
    // this body runs.
    if (!m_Started) return;
    Line line("session_end");
    Write(line);
}

std::shared_ptr<AnalyticsSdk> AnalyticsSdk::ForCurrentEngine() {
    return Engine::Current().Service<EngineAnalytics>().sdk;
}

std::filesystem::path AnalyticsSdk::EventsFilePath(const std::filesystem::path& dataDirectory) {
    return dataDirectory / "analytics" / "events.jsonl";
}

void AnalyticsSdk::Start(const AnalyticsOptions& options) {
    if (m_Started) return;
    // Set before the first Write, which would otherwise drop the start line as sent too early.
    m_Started = true;
    m_SessionId = NewSessionId();
    if (m_DataDirectory.empty()) {
        log::Warning("analytics: no data folder is set; events of session " + m_SessionId + " are not stored");
    } else {
        m_File = std::make_unique<EventsFile>(
            EventsFileOptions{EventsFilePath(), options.maximumFileBytes, options.keptFiles});
    }
    Line line("session_start");
    Write(line);
    log::Info("Analytics session " + m_SessionId + " started" +
              (m_File ? ", events go to " + m_File->Path().string() : std::string()));
}

void AnalyticsSdk::Write(Line& line) {
    if (!m_Started) {
        if (!m_WarnedNotStarted) log::Warning("analytics: an event was sent before the SDK started; it is dropped");
        m_WarnedNotStarted = true;
        return;
    }
    // Counted before the file check, so numbering starts at 1 with the start line and advances
    // even when no data folder is set.
    ++m_Sequence;
    if (!m_File) return;
    const OrderedJson json = line.Build(m_SessionId, m_Sequence, UtcNow());
    // An indent of -1 keeps the object on one line and newlines inside texts are escaped, which
    // EventsFile::Append relies on. With the replace handler, invalid UTF-8 does not throw.
    m_File->Append(json.dump(-1, ' ', false, OrderedJson::error_handler_t::replace));
}

void AnalyticsSdk::DesignEvent(std::string_view eventId, std::optional<float> value) {
    Line line("design");
    line.SetText("id", eventId);
    // No value leaves the field out, while a value that is not finite is written as null.
    if (value) line.Set("value", FloatValue(*value));
    Write(line);
}

void AnalyticsSdk::ProgressionEvent(ProgressionStatus status, std::string_view progression, int score) {
    Line line("progression");
    line.Set("status", std::string(EventName(status))).SetText("progression", progression).Set("score", score);
    Write(line);
}

void AnalyticsSdk::ErrorEvent(ErrorSeverity severity, std::string_view message) {
    Line line("error");
    line.Set("severity", std::string(EventName(severity))).SetText("message", message);
    Write(line);
}

void AnalyticsSdk::AdEvent(AdAction action, AdType adType, std::string_view adSdkName, std::string_view placement) {
    Line line("ad");
    line.Set("action", std::string(EventName(action)))
        .Set("adType", std::string(EventName(adType)))
        .SetText("adSdkName", adSdkName)
        .SetText("placement", placement);
    Write(line);
}

}  // namespace platform::analytics
