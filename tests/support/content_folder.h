#pragma once
// A content folder a test writes into, as a designer's editor would. Every write gets a modification time of its
// own, a second after the one before, so a watcher comparing times sees each write even when two come within one
// tick of the file system's clock (a real editor's saves are seconds apart). A write over a linked file replaces
// the link with a file, so a fixture linked from the source tree is never written through.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

namespace gripling::test {

class ContentFolder {
public:
    explicit ContentFolder(std::filesystem::path root)
        : m_Root(std::move(root)), m_Next(std::filesystem::file_time_type::clock::now()) {}

    const std::filesystem::path& Root() const { return m_Root; }

    std::filesystem::path Write(const std::string& relative, const std::string& text) {
        const std::filesystem::path file = m_Root / relative;
        std::filesystem::create_directories(file.parent_path());
        if (std::filesystem::is_symlink(file)) std::filesystem::remove(file);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
        m_Next += std::chrono::seconds(1);
        std::filesystem::last_write_time(file, m_Next);
        return file;
    }

    void Remove(const std::string& relative) { std::filesystem::remove(m_Root / relative); }

private:
    std::filesystem::path m_Root;
    std::filesystem::file_time_type m_Next;
};

}  // namespace gripling::test
