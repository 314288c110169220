#pragma once
// Outside input (content, saves, replays, the command line) quoted in error lines. A quoted value stays on its
// line and stays short: control characters, quotes and bytes that are not UTF-8 are escaped, and a long value is
// cut with its full length noted, so a name with a newline cannot fake a second error line and a 20 MB name
// prints a few dozen bytes.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// The longest part of a value a message quotes.
inline constexpr std::size_t kQuotedValueBytes = 80;

// "text" with \" \\ \n \t \r and \xNN escapes; longer values end in ..." (N bytes).
std::string Quoted(std::string_view text, std::size_t maximumBytes = kQuotedValueBytes);

// The text with the escapes of Quoted (no quotes added) and cut the same way: for a value set inside a message
// that quotes it itself, such as a JSON path element.
std::string Escaped(std::string_view text, std::size_t maximumBytes = kQuotedValueBytes);

// A whole message made safe for one output line: control characters escaped, cut at `maximumBytes`.
std::string OneLine(std::string_view message, std::size_t maximumBytes = 2000);

}  // namespace platform
