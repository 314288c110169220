#pragma once
// Parsing JSON that comes from outside the program (content files, replays, save files). The text is bounded
// before it is parsed: nesting deeper than a limit is refused while parsing, so a file of a million brackets can
// neither exhaust the stack in the code that walks it nor take long, and every failure of the parser (a syntax
// error, a number too large for a double such as 1e400, text that is not UTF-8) comes out as one ContentError
// naming the file.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

struct JsonLimits {
    std::size_t maximumBytes = 8u << 20;  // content files are a few kilobytes
    int maximumDepth = 64;                // shipped content nests about 14 deep
};

// Parses `text`; throws ContentError "NAME: not valid JSON: ..." (or "...: nested deeper than N levels").
nlohmann::json ParseJsonText(std::string_view text, const std::string& displayName, const JsonLimits& limits = {});

// Reads a regular file of at most limits.maximumBytes and parses it; throws ContentError naming the file.
nlohmann::json ReadJsonFile(const std::filesystem::path& file, const std::string& displayName,
                            const JsonLimits& limits = {});

// The parser's own message without its "[json.exception.parse_error.101] " prefix, made safe for one line.
std::string PlainJsonError(const std::string& message);

}  // namespace platform
