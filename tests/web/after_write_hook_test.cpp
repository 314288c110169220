// The save store's after-write hook (what carries saves to the browser's storage): it hears every finished
// save with its file, once the new contents are in place, and never a save that did not finish.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/file_io.h"
#include "platform/save/save_error.h"
#include "platform/save/save_store.h"

namespace {

namespace fs = std::filesystem;

// Gives each test its own folder under the temporary directory, named after the random seed and
// the test, and clears both save hooks afterwards so that neither stays set for the next test.
class AfterWriteHookTest : public testing::Test {
protected:
    void SetUp() override {
        m_Folder = fs::temp_directory_path() /
                   ("gripling-after-write-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The seed and so the name can repeat between runs; files left by an interrupted run must
        // not be there to be scanned.
        fs::remove_all(m_Folder);
    }
    void TearDown() override {
        // The hook set by a test captures locals of its body by reference, and those are gone by
        // now, so no later save may reach it.
        platform::SetAfterWriteHook({});
        platform::SetBeforeReplaceHook({});
        fs::remove_all(m_Folder);
    }
    static std::string Read(const fs::path& file) {
        std::ifstream stream(file, std::ios::binary);
        std::stringstream buffer;
        buffer << stream.rdbuf();
        return buffer.str();
    }
    fs::path m_Folder;
};

TEST_F(AfterWriteHookTest, HearsEachFinishedSaveWithItsFileInPlace) {
    std::vector<std::pair<fs::path, std::string>> heard;
    // The file is read inside the callback, not after the saves: by the end coins.json holds 9,
    // and the 5 of the first save could no longer be seen.
    platform::SetAfterWriteHook([&](const fs::path& file) { heard.emplace_back(file, Read(file)); });
    platform::SaveStore store;
    const fs::path coins = m_Folder / "data" / "coins.json", progress = m_Folder / "data" / "progress.json";
    store.SaveJson("Coins.0", platform::Json{{"totalCoins", 5}}, coins);
    store.SaveJson("Progress", platform::Json{{"level", 2}}, progress);
    store.SaveJson("Coins.0", platform::Json{{"totalCoins", 9}}, coins);

    // Stops the test here on a wrong count, since the lines below index three entries.
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[0].first, coins);
    EXPECT_EQ(heard[1].first, progress);
    EXPECT_EQ(heard[2].first, coins);
    // Each time the file already holds what was just saved.
    EXPECT_NE(heard[0].second.find("5"), std::string::npos);
    EXPECT_NE(heard[1].second.find("\"level\""), std::string::npos);
    EXPECT_NE(heard[2].second.find("9"), std::string::npos);
    for (const auto& entry : fs::directory_iterator(coins.parent_path()))
        EXPECT_FALSE(platform::IsTemporaryFileOf(entry.path().filename().string(), "coins.json")) << entry.path();
}

TEST_F(AfterWriteHookTest, IsSilentWhenASaveFailsAndQuietOnceRemoved) {
    int heard = 0;
    platform::SetAfterWriteHook([&](const fs::path&) { ++heard; });
    platform::SaveStore store;
    const fs::path file = m_Folder / "data" / "coins.json";
    store.SaveJson("Coins.0", platform::Json{{"totalCoins", 1}}, file);
    // Throwing from this hook makes the second save fail, so the count stays at the 1 heard from
    // the first.
    platform::SetBeforeReplaceHook([](const fs::path&, const fs::path&) { throw std::runtime_error("power cut"); });
    EXPECT_ANY_THROW(store.SaveJson("Coins.0", platform::Json{{"totalCoins", 2}}, file));
    // Without this the last save would fail too, and its silence would say nothing about the
    // removed after-write hook.
    platform::SetBeforeReplaceHook({});
    EXPECT_EQ(heard, 1);

    platform::SetAfterWriteHook({});
    store.SaveJson("Coins.0", platform::Json{{"totalCoins", 3}}, file);
    EXPECT_EQ(heard, 1);
}

}  // namespace
