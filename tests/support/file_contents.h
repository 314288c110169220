#pragma once
// What a file holds, read whole by a test: its bytes, or its lines. A file that cannot be read reads as empty,
// so a test that expects content fails on the comparison that names the file, not on a throw.
#include <filesystem>
#include <string>
#include <vector>

namespace gripling::test {

std::string ReadBytes(const std::filesystem::path& file);

// The lines without their line ends ("\n"); a last line without one counts too.
std::vector<std::string> ReadLines(const std::filesystem::path& file);

// Writes `text` as the whole file, making its folders first.
void WriteFile(const std::filesystem::path& file, const std::string& text);

}  // namespace gripling::test
