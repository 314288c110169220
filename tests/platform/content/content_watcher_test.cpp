// The content watcher: which files a poll reports as a designer's editor adds, changes and removes them.
#include <gtest/gtest.h>

#include <functional>

#include "platform/content/content_watcher.h"
#include "tests/support/content_folder.h"
#include "tests/support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;
using gripling::test::ContentFolder;
using gripling::test::TemporaryDirectory;

TEST(ContentWatcherTest, EachPollReportsTheJsonFilesAddedOrChangedSinceTheLastOne) {
    TemporaryDirectory directory;
    ContentFolder content(directory.Path());
    content.Write("scenes/Hall.json", R"({"objects": []})");
    content.Write("templates/walls/Wall.json", R"({"name": "Wall"})");
    content.Write("data/Stone.json", R"({"type": "Material"})");
    platform::ContentWatcher watcher(directory.Path());
    EXPECT_EQ(watcher.WatchedFileCount(), 3u);

    struct Step {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> reported;  // relative to the content folder
    };
    const std::vector<Step> steps = {
        {"nothing changed", [] {}, {}},
        {"a template saved", [&] { content.Write("templates/walls/Wall.json", R"({"name": "Wall", "layer": 10})"); },
         {"templates/walls/Wall.json"}},
        {"the same save is not reported twice", [] {}, {}},
        {"a new level", [&] { content.Write("templates/levels/Level07.json", "{}"); }, {"templates/levels/Level07.json"}},
        {"two files saved, reported in path order",
         [&] {
             content.Write("templates/walls/Wall.json", R"({"name": "Wall"})");
             content.Write("data/Stone.json", R"({"type": "Material", "color": "#808080"})");
         },
         {"data/Stone.json", "templates/walls/Wall.json"}},
        {"the same length with the time put back: the size still tells",
         [&] {
             const fs::path file = directory.Path() / "scenes/Hall.json";
             const auto before = fs::last_write_time(file);
             content.Write("scenes/Hall.json", R"({"objects": [{}]})");
             fs::last_write_time(file, before);
         },
         {"scenes/Hall.json"}},
        {"other files and other folders are not content",
         [&] {
             content.Write("templates/walls/Wall.json.swp", "x");
             content.Write("templates/notes.txt", "x");
             content.Write("replays/levels/Level01.json", "{}");
         },
         {}},
        {"a removed file goes quietly", [&] { content.Remove("data/Stone.json"); }, {}},
        {"and comes back as added", [&] { content.Write("data/Stone.json", R"({"type": "Material"})"); },
         {"data/Stone.json"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        std::vector<std::string> reported;
        for (const fs::path& file : watcher.Poll()) reported.push_back(file.lexically_relative(directory.Path()).generic_string());
        EXPECT_EQ(reported, step.reported);
    }
}

}  // namespace
