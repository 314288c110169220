/*
 * Reads and parses JSON under a byte limit and a nesting limit, reporting failures as
 * ContentError. ReadJsonFile hands what it read to ParseJsonText, which also serves text already
 * in memory; there the parser's callback watches the depth, and PlainJsonError rewords what the
 * parser throws.
 */
#include "platform/content/json_file.h"

#include <stdexcept>

#include "platform/core/errors.h"
#include "platform/core/file_io.h"
#include "platform/core/message_text.h"

namespace platform {
namespace {

// Thrown from the parser's callback when the nesting passes the limit.
struct TooDeep {
    int limit;
};

}  // namespace

std::string PlainJsonError(const std::string& message) {
    std::size_t start = 0;
    // Without the prefix or its closing "] ", start stays 0 and the message is kept whole.
    if (message.rfind("[json.exception.", 0) == 0) {
        const auto end = message.find("] ");
        if (end != std::string::npos) start = end + 2;
    }
    return OneLine(std::string_view(message).substr(start), 300);
}

nlohmann::json ParseJsonText(std::string_view text, const std::string& displayName, const JsonLimits& limits) {
    if (text.size() > limits.maximumBytes)
        throw ContentError(displayName + ": larger than " + std::to_string(limits.maximumBytes) + " bytes");
    const int maximumDepth = limits.maximumDepth;
    const auto limitDepth = [maximumDepth](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        // Throwing stops the parse at once, whereas returning false would only drop the value and
        // read on. TooDeep is not an nlohmann exception, so it needs its own catch. With a limit
        // of 64, depth 64 passes and 65 throws.
        if (depth > maximumDepth) throw TooDeep{maximumDepth};
        return true;
    };
    try {
        return nlohmann::json::parse(text.begin(), text.end(), limitDepth);
    } catch (const TooDeep& deep) {
        throw ContentError(displayName + ": nested deeper than " + std::to_string(deep.limit) + " levels");
    } catch (const nlohmann::json::exception& error) {
        if (text.empty()) throw ContentError(displayName + ": not valid JSON: the file is empty");
        throw ContentError(displayName + ": not valid JSON: " + PlainJsonError(error.what()));
    }
}

nlohmann::json ReadJsonFile(const std::filesystem::path& file, const std::string& displayName,
                            const JsonLimits& limits) {
    FileReadResult read = ReadWholeFile(file, limits.maximumBytes);
    if (read.status == FileReadResult::Status::Missing) throw ContentError(displayName + ": cannot be read (no such file)");
    if (read.status == FileReadResult::Status::Failed)
        throw ContentError(displayName + ": cannot be read (" + read.error + ")");
    return ParseJsonText(read.contents, displayName, limits);
}

}  // namespace platform
