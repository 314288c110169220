/*
 * Splits a text file into newline-terminated lines and parses them as JSON. Problems are reported
 * with ADD_FAILURE, which does not end the test, so callers still get the lines that were good.
 */
#include "tests/platform/analytics/events_file_reader.h"

#include <fstream>

#include <gtest/gtest.h>

#include "tests/support/file_contents.h"

namespace gripling::test {

std::vector<std::string> ReadFinishedLines(const std::filesystem::path& file) {
    const std::string text = ReadBytes(file);
    std::vector<std::string> lines;
    std::size_t begin = 0;
    // An empty file gives no lines and no failure; "a\nb" gives "a" and then fails on "b".
    while (begin < text.size()) {
        const std::size_t end = text.find('\n', begin);
        if (end == std::string::npos) {
            ADD_FAILURE() << file << " ends with an unfinished line: " << text.substr(begin);
            break;
        }
        lines.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    return lines;
}

std::vector<platform::Json> ReadJsonLines(const std::filesystem::path& file) {
    std::vector<platform::Json> parsed;
    const auto lines = ReadFinishedLines(file);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        try {
            parsed.push_back(platform::Json::parse(lines[i]));
        } catch (const platform::Json::exception& error) {
            // The bad line is left out, so later indexes in the result no longer match line
            // numbers.
            ADD_FAILURE() << file << " line " << i + 1 << " is not JSON (" << error.what() << "): " << lines[i];
        }
    }
    return parsed;
}

void WriteWholeFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    // Binary mode keeps "\n" a single byte on every platform.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

}  // namespace gripling::test
