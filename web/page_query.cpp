/*
 * Splits a page's query at '&', decodes each key and value, and appends the accepted ones to an
 * argument list in the order they came. Decoding comes after splitting, so an escaped '&' or '='
 * stays inside its key or value. A pair that is refused adds a line to the problems and the loop
 * goes on with the next one.
 */
#include "web/page_query.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace gripling {
namespace {

// The command line's options a page may set: switches, and options with a value.
constexpr std::array<std::string_view, 3> kSwitches = {"headless", "until-outcome", "bench"};
constexpr std::array<std::string_view, 4> kValued = {"scene", "level", "frames", "seed"};

bool Contains(auto& list, std::string_view key) { return std::find(list.begin(), list.end(), key) != list.end(); }

bool IsPlainName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        // The cast matters because isalnum is undefined for negative char values, which UTF-8
        // bytes can be.
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    });
}

// Plain names joined by '/': a file somewhere under the replays folder, never above it.
bool IsReplayName(std::string_view name) {
    if (name.empty() || name.size() > 128) return false;
    while (true) {
        const std::size_t slash = name.find('/');
        // Each piece must be a plain name, so "..", a leading '/' and "a//b" all fail: dots are
        // not allowed and an empty piece is refused. Without a slash, substr takes the whole rest.
        if (!IsPlainName(name.substr(0, slash))) return false;
        if (slash == std::string_view::npos) return true;
        name.remove_prefix(slash + 1);
    }
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string DecodeQueryComponent(std::string_view text) {
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            decoded += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            // "%41" gives 4 * 16 + 1 = 65, which is 'A'. A '%' with fewer than two hex digits
            // after it falls through to the plain copy below.
            decoded += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

PageQuery ArgumentsFromQuery(std::string_view query, const std::filesystem::path& contentDirectory) {
    PageQuery result;
    if (!query.empty() && query.front() == '?') query.remove_prefix(1);
    while (!query.empty()) {
        // find returns npos for the last pair, so min clamps it to the end of the text.
        const std::size_t end = std::min(query.find('&'), query.size());
        const std::string_view pair = query.substr(0, end);
        // Steps over the '&' as well; the clamp keeps remove_prefix within the text when there is
        // none.
        query.remove_prefix(std::min(end + 1, query.size()));
        if (pair.empty()) continue;
        const std::size_t equals = pair.find('=');
        const std::string key = DecodeQueryComponent(pair.substr(0, equals));
        const bool hasValue = equals != std::string_view::npos;
        const std::string value = hasValue ? DecodeQueryComponent(pair.substr(equals + 1)) : std::string();

        if (Contains(kSwitches, key)) {
            // A bare key leaves value empty and counts as on, while "bench=" has a value, an empty
            // one, and is reported.
            if (hasValue && value != "1" && value != "true" && value != "0" && value != "false") {
                result.problems.push_back("query '" + key + "': expected no value, 1, true, 0 or false, got '" +
                                          value + "'");
                continue;
            }
            if (value == "0" || value == "false") continue;
            result.arguments.push_back("--" + key);
            // The caller reads this flag before parsing the command line, to decide whether to
            // pass the browser's data folder.
            if (key == "headless") result.headless = true;
        } else if (Contains(kValued, key)) {
            if (value.empty()) {
                result.problems.push_back("query '" + key + "': expected a value");
                continue;
            }
            result.arguments.push_back("--" + key);
            // The value is an element of its own, so spaces in it need no quoting.
            result.arguments.push_back(value);
        } else if (key == "replay") {
            if (!IsReplayName(value)) {
                result.problems.push_back("query 'replay': expected the name of a file in the content's replays/ "
                                          "(letters, digits, '_' and '-', folders joined by '/'), got '" + value + "'");
                continue;
            }
            result.arguments.push_back("--replay");
            // The checked name holds no dots, so the extension is added here.
            result.arguments.push_back((contentDirectory / "replays" / (value + ".json")).string());
        } else {
            result.problems.push_back("query '" + key + "': not an option of the game; left out");
        }
    }
    return result;
}

}  // namespace gripling
