// The settings switches through the engine: pressing a switch's visible button flips it, saves it and swaps the
// pair; setting a switch to its own value neither saves nor announces; each switch keeps its own record
// (Senser.0, Senser.1), which survives the engine; the fold-out opens on the header and draws the current values.
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "framework/di/di_container.h"
#include "platform/content/asset_database.h"
#include "screens/i_senser.h"
#include "screens/senser_info.h"
#include "screens/settings_view.h"
#include "tests/screens/screens_test_support.h"
#include "tests/support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;
using Engine::Senser::SenserInfo;
using gripling::test::FindNamed;

class SwitchesTest : public gripling::test::ScreensTest {
protected:
    // Starts an engine on first use, so a test can go straight to a switch without a scene. After
    // StopEngine the next call starts a new engine that reads the records again, so fetch the
    // switch anew instead of keeping the old reference.
    SenserInfo& Switch(const std::string& name) {
        if (!HasEngine()) StartEngine(FixturePath("fixture"));
        return *platform::AssetDatabase::Current().Load<SenserInfo>(name);
    }
    // Record 0 is data/Engine.Senser.SenserInfo+DataSenser.0.json below the test's data directory.
    fs::path RecordFile(int idData) const {
        return DataDirectory() / "data" / ("Engine.Senser.SenserInfo+DataSenser." + std::to_string(idData) + ".json");
    }
    // The value saved in a switch's file, or nothing when there is no file.
    std::optional<bool> Saved(int idData) const {
        std::ifstream stream(RecordFile(idData));
        if (!stream) return std::nullopt;
        // The value sits under the switch's key, as in {"Senser.0": {"isEnable": false}}. A broken
        // file or a missing key throws and fails the test, so it can't pass for "nothing saved".
        const auto json = nlohmann::json::parse(stream);
        return json.at("Senser." + std::to_string(idData)).at("isEnable").get<bool>();
    }
    void LoadFlow() {
        if (!HasEngine()) StartEngine(FixturePath("fixture"));
        LoadScene("Flow");
        Step();
    }
    static bool Active(const std::string& name) { return FindNamed(name)->activeSelf(); }
};

TEST_F(SwitchesTest, PressingTheVisibleButtonFlipsTheSwitchSavesItAndSwapsThePair) {
    struct Case {
        const char* asset;
        int idData;
        const char* on;
        const char* off;
    };
    const Case cases[] = {{"AudioSwitch", 0, "AudioOn", "AudioOff"}, {"VibrationSwitch", 1, "VibrateOn", "VibrateOff"}};
    LoadFlow();
    // The buttons lie in the folded panel, so the view has to be opened before they can be tapped.
    Tap("Head");
    auto view = engine().FindObjectOfType<Main::UI::SettingsView>();
    ASSERT_TRUE(view->isShowed());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asset);
        SenserInfo& senser = Switch(c.asset);
        std::vector<bool> heard;
        senser.onSwitch().Subscribe([&heard](bool enable) { heard.push_back(enable); });
        ASSERT_TRUE(Active(c.on));
        ASSERT_FALSE(Active(c.off));

        // The "on" button is the one shown while the switch is on, and pressing it turns the
        // switch off. The tap below on its partner brings the pair back to where it began.
        Tap(c.on);
        EXPECT_FALSE(senser.isEnable());
        EXPECT_EQ(Saved(c.idData), false);
        EXPECT_FALSE(Active(c.on));
        EXPECT_TRUE(Active(c.off));

        Tap(c.off);
        EXPECT_TRUE(senser.isEnable());
        EXPECT_EQ(Saved(c.idData), true);
        EXPECT_TRUE(Active(c.on));
        EXPECT_FALSE(Active(c.off));
        // Two taps, two announcements, each with the new value.
        EXPECT_EQ(heard, (std::vector<bool>{false, true}));
    }
}

TEST_F(SwitchesTest, TheHeaderFoldsTheViewOutAndItsCloseButtonFoldsItIn) {
    LoadFlow();
    auto view = engine().FindObjectOfType<Main::UI::SettingsView>();
    EXPECT_FALSE(view->isShowed());
    EXPECT_FALSE(view->isVisible());
    EXPECT_FALSE(Active("Panel"));
    Tap("Head");
    EXPECT_TRUE(view->isShowed());
    EXPECT_TRUE(view->isVisible());
    EXPECT_TRUE(Active("Panel"));
    EXPECT_FALSE(Active("Head"));
    Tap("Close");
    EXPECT_FALSE(view->isShowed());
    EXPECT_FALSE(view->isVisible());
    EXPECT_FALSE(Active("Panel"));
    EXPECT_TRUE(Active("Head"));
}

TEST_F(SwitchesTest, ShowingTheViewDrawsTheValuesTheSwitchesHaveNow) {
    LoadFlow();
    // Changed while the view is still folded in. The buttons don't follow until the view is shown,
    // which is why the checks before and after the tap on the header differ.
    Switch("AudioSwitch").SetEnable(false);
    EXPECT_TRUE(Active("AudioOn")) << "before the view is first shown the buttons keep their authored state";
    EXPECT_FALSE(Active("AudioOff"));
    Tap("Head");
    EXPECT_FALSE(Active("AudioOn"));
    EXPECT_TRUE(Active("AudioOff"));
    EXPECT_TRUE(Active("VibrateOn"));
    EXPECT_FALSE(Active("VibrateOff"));
}

TEST_F(SwitchesTest, SettingTheValueASwitchHasNeitherSavesNorAnnounces) {
    SenserInfo& audio = Switch("AudioSwitch");
    std::vector<bool> heard;
    audio.onSwitch().Subscribe([&heard](bool enable) { heard.push_back(enable); });
    // The switch starts on, so this asks for the value it already has.
    audio.SetEnable(true);
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(Saved(0).has_value()) << "nothing saved";

    audio.SetEnable(false);
    EXPECT_EQ(heard, (std::vector<bool>{false}));
    EXPECT_EQ(Saved(0), false);
    // The repeated false adds nothing: the list still holds the single entry from the first
    // change.
    audio.SetEnable(false);
    EXPECT_EQ(heard, (std::vector<bool>{false}));
}

TEST_F(SwitchesTest, EachSwitchKeepsItsOwnRecordAndItSurvivesTheEngine) {
    Switch("AudioSwitch").SwitchEnable();
    EXPECT_EQ(Saved(0), false);
    EXPECT_FALSE(Saved(1).has_value()) << "the vibration switch has saved nothing";
    // Off and then flipped on again, so the file exists and holds true. A saved true differs from
    // no record at all, which a switch left alone would show.
    Switch("VibrationSwitch").SetEnable(false);
    Switch("VibrationSwitch").SwitchEnable();
    EXPECT_EQ(Saved(0), false);
    EXPECT_EQ(Saved(1), true);
    EXPECT_EQ(Switch("AudioSwitch").GetKey(), "Senser.0");
    EXPECT_EQ(Switch("VibrationSwitch").GetKey(), "Senser.1");

    // The next Switch call starts a new engine on the same data directory, so the values below
    // come from the files. The third switch has no file and stays off, as authored.
    StopEngine();
    EXPECT_FALSE(Switch("AudioSwitch").isEnable()) << "loaded from its record";
    EXPECT_TRUE(Switch("VibrationSwitch").isEnable());
    EXPECT_FALSE(Switch("QuietSwitch").isEnable()) << "a first run takes the authored value";
}

TEST_F(SwitchesTest, ResettingTakesTheNewRecordNumberAndTurnsTheSwitchOnWithoutSaving) {
    SenserInfo& quiet = Switch("QuietSwitch");
    // This switch starts off, so the reset really changes its value, and still no file may appear
    // under the new number or under 2.
    quiet.ResetData(7);
    EXPECT_TRUE(quiet.isEnable());
    EXPECT_EQ(quiet.GetKey(), "Senser.7");
    EXPECT_FALSE(fs::exists(RecordFile(7)));
    EXPECT_FALSE(fs::exists(RecordFile(2)));
}

TEST_F(SwitchesTest, EverySwitchJoinsTheContainersListOnceAcrossReloads) {
    StartEngine(FixturePath("fixture"));
    LoadScene("Switches");
    // The second load registers the same three assets again. The list must stay at three, in the
    // same order, and not grow to six.
    LoadScene("Switches");
    const auto listed = Engine::DI::DIContainer::Bind<Engine::Senser::ISenser>();
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_TRUE(listed[0] == platform::Ref<Engine::Senser::ISenser>(&Switch("AudioSwitch")));
    EXPECT_TRUE(listed[1] == platform::Ref<Engine::Senser::ISenser>(&Switch("VibrationSwitch")));
    EXPECT_TRUE(listed[2] == platform::Ref<Engine::Senser::ISenser>(&Switch("QuietSwitch")));
}

}  // namespace
