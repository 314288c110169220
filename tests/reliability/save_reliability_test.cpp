// Saving under the conditions a phone or a desktop gives it: a process killed at any moment of a save, two
// processes saving into one folder, a folder in the way of a temporary file, a second game on the same data.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <random>

#include "platform/core/file_io.h"
#include "platform/save/data_folder_lock.h"
#include "platform/save/save_error.h"
#include "platform/save/save_store.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/file_contents.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// A record whose every byte follows from its number, so a file holding anything but one whole record shows.
Json Record(int number) {
    return Json{{"number", number}, {"pad", std::string(12 * 1024, static_cast<char>('a' + number % 26))}};
}

bool IsWholeRecord(const Json& value, int& number) {
    if (!value.is_object() || !value.contains("number") || !value["number"].is_number_integer()) return false;
    number = value["number"].get<int>();
    return value == Record(number);
}

using gripling::test::ReadBytes;

std::vector<std::string> TemporaryFilesOf(const fs::path& file) {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(file.parent_path()))
        if (platform::IsTemporaryFileOf(entry.path().filename().string(), file.filename().string()))
            found.push_back(entry.path().filename().string());
    return found;
}

TEST(SaveKillTest, AProcessKilledAtAnyMomentOfASaveLeavesTheOldRecordOrTheNew) {
    gripling::test::TemporaryDirectory folder;
    const fs::path file = folder.Path() / "progress.json";
    platform::SaveStore store;
    store.SaveJson("record", Record(0), file);
    std::mt19937 random(18);
    int last = 0;
    for (int trial = 0; trial < 200; ++trial) {
        int progress[2];
        ASSERT_EQ(::pipe(progress), 0);
        const pid_t parent = ::getpid();
        const auto started = std::chrono::steady_clock::now();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Saves the next records as fast as it can until it is killed, telling the parent after each.
            ::close(progress[0]);
            platform::SaveStore saver;
            for (int number = last + 1; ::getppid() == parent; ++number) {
                saver.SaveJson("record", Record(number), file);
                [[maybe_unused]] const auto told = ::write(progress[1], "s", 1);
            }
            std::_Exit(0);
        }
        ::close(progress[1]);
        // After the first save, the kill lands anywhere in the next two (however fast this build saves).
        char told = 0;
        ASSERT_EQ(::read(progress[0], &told, 1), 1);
        const auto oneSave = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
        ::usleep(std::uniform_int_distribution<unsigned>(0, static_cast<unsigned>(2 * oneSave.count()))(random));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(progress[0]);

        const std::string bytes = ReadBytes(file);
        Json saved;
        ASSERT_NO_THROW(saved = Json::parse(bytes)) << "trial " << trial << ": a torn file of " << bytes.size() << " bytes";
        int number = -1;
        ASSERT_TRUE(saved.is_object() && saved.contains("record") && IsWholeRecord(saved["record"], number))
            << "trial " << trial << ": not one whole record";
        // The child had finished one save before the kill: that record or a later one is there.
        EXPECT_GT(number, last) << "trial " << trial << ": an older record came back";
        last = number;
    }
    // The killed writers' temporary files go with the next save.
    store.SaveJson("record", Record(last + 1), file);
    EXPECT_TRUE(TemporaryFilesOf(file).empty()) << ::testing::PrintToString(TemporaryFilesOf(file));
}

TEST(SaveConcurrencyTest, TwoProcessesSavingIntoOneFileNeverFailAndLeaveAReadableFile) {
    gripling::test::TemporaryDirectory folder;
    const fs::path file = folder.Path() / "shared.json";
    std::vector<pid_t> children;
    for (int writer = 0; writer < 2; ++writer) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            platform::SaveStore store;
            try {
                for (int i = 0; i < 150; ++i) store.SaveJson("writer" + std::to_string(writer), i, file);
            } catch (...) {
                std::_Exit(1);
            }
            std::_Exit(0);
        }
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save failed in process " << child;
    }
    Json saved;
    ASSERT_NO_THROW(saved = Json::parse(ReadBytes(file)));
    EXPECT_TRUE(saved.is_object());
    EXPECT_TRUE(TemporaryFilesOf(file).empty());
}

TEST(SaveConcurrencyTest, FoldersNamedLikeTemporaryFilesDoNotBlockSaving) {
    gripling::test::TemporaryDirectory folder;
    const fs::path file = folder.Path() / "record.json";
    // The fixed name saves once used, and the first names of this process.
    fs::create_directory(folder.Path() / "record.json.tmp");
    for (int n = 1; n <= 30; ++n)
        fs::create_directory(folder.Path() / ("record.json.tmp-" + std::to_string(::getpid()) + "-" + std::to_string(n)));
    platform::SaveStore store;
    store.Save("coins", 7, file);
    EXPECT_EQ(store.Load("coins", file, 0), 7);
}

TEST(DataFolderLockTest, ASecondGameOnTheSameDataFolderIsRefusedWithTheFirstOnesProcess) {
    gripling::test::TemporaryDirectory folder;
    const fs::path data = folder.Path() / "data";
    {
        platform::DataFolderLock first(data);
        EXPECT_TRUE(fs::is_directory(data)) << "made when missing";
        try {
            platform::DataFolderLock second(data);
            ADD_FAILURE() << "two locks on one folder";
        } catch (const platform::SaveError& error) {
            const std::string expected = "another gripling (process " + std::to_string(::getpid()) +
                                         ") is using the data folder " + data.string();
            EXPECT_NE(std::string(error.what()).find(expected), std::string::npos) << error.what();
        }
    }
    EXPECT_NO_THROW(platform::DataFolderLock again(data)) << "the lock goes with its holder";
}

TEST(DataFolderLockTest, AFileWhereTheFolderShouldBeIsRefused) {
    gripling::test::TemporaryDirectory folder;
    const fs::path data = folder.Path() / "data";
    std::ofstream(data) << "not a folder";
    try {
        platform::DataFolderLock lock(data);
        ADD_FAILURE() << "locked a file";
    } catch (const platform::SaveError& error) {
        EXPECT_NE(std::string(error.what()).find(data.string() + " is a file, not a folder"), std::string::npos)
            << error.what();
    }
}

TEST(DataFolderLockDeathTest, AFolderThisUserCannotWriteToIsRefused) {
    gripling::test::TemporaryDirectory folder;
    const fs::path data = folder.Path() / "data";
    fs::create_directory(data);
    fs::permissions(folder.Path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                       fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    const auto lockAsAnotherUser = [&] {
        // Permissions do not bind the superuser: the child then runs as nobody.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) std::_Exit(10);
        try {
            platform::DataFolderLock lock(data);
            std::_Exit(11);
        } catch (const platform::SaveError& error) {
            const std::string expected = "cannot use the data folder " + data.string() + " (Permission denied)";
            std::_Exit(std::string(error.what()).find(expected) != std::string::npos ? 0 : 12);
        }
    };
    EXPECT_EXIT(lockAsAnotherUser(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
