/*
 * Reads and writes whole files as unconverted bytes for tests, creating parent folders on writing.
 */
#include "tests/support/file_contents.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace gripling::test {

std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    // A file that cannot be opened gives an empty string, not an error.
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    std::istringstream stream(ReadBytes(file));
    std::vector<std::string> lines;
    // A final newline adds no empty line, and a carriage return stays in its line.
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

}  // namespace gripling::test
