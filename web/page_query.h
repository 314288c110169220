#pragma once
// The page's address query as the game's command line. A link such as
//
//   index.html?headless&replay=sandbox_taps&until-outcome
//
// runs what `gripling --headless --replay <content>/replays/sandbox_taps.json --until-outcome` runs. Keys are
// the command line's options without the dashes; a key without a value is a switch ("headless=0" turns it
// off again). A replay is named, never given as a path: the name is looked up in the content's replays/.
// Keys the game does not know (a link shared with tracking parameters) are reported and left out.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace gripling {

struct PageQuery {
    std::vector<std::string> arguments;  // for ParseCommandLine, without the program name
    std::vector<std::string> problems;   // one line each, naming the key and what was expected
    bool headless = false;
};

PageQuery ArgumentsFromQuery(std::string_view query, const std::filesystem::path& contentDirectory);

// "%41+b" -> "A b" (a malformed escape stays as it is).
std::string DecodeQueryComponent(std::string_view text);

}  // namespace gripling
