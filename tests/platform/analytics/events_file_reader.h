#pragma once
// Reads an events file back for tests: its lines, each of which must be finished (end in "\n"; an unfinished
// last line fails the test), and each line parsed as JSON (a parse failure fails the test with the line's number).
#include <filesystem>
#include <string>
#include <vector>

#include "platform/content/load_context.h"

namespace gripling::test {

std::vector<std::string> ReadFinishedLines(const std::filesystem::path& file);
std::vector<platform::Json> ReadJsonLines(const std::filesystem::path& file);
void WriteWholeFile(const std::filesystem::path& file, const std::string& text);

}  // namespace gripling::test
