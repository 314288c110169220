// Vibration through the engine: a headless run only counts, a device that can vibrate rumbles, and one that
// cannot is one log line per call.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/device/vibration.h"
#include "tests/support/engine_fixture.h"

namespace {

using platform::Vibration;

class VibrationTest : public gripling::test::EngineTest {};

// A device that answers with a fixed name (empty: nothing vibrates) and keeps what it was asked.
class FakeVibrationDevice : public platform::VibrationDevice {
public:
    FakeVibrationDevice(std::string name, std::vector<int>& asked) : m_Name(std::move(name)), m_Asked(asked) {}
    std::string Rumble(float, int milliseconds) override {
        m_Asked.push_back(milliseconds);
        return m_Name;
    }

private:
    std::string m_Name;
    std::vector<int>& m_Asked;
};

TEST_F(VibrationTest, AHeadlessRunCountsEveryCallAndTouchesNoDevice) {
    StartEngine();
    platform::log::Capture capture;
    EXPECT_EQ(Vibration::Current().LastOutcome(), Vibration::Outcome::None);
    for (int i = 0; i < 3; ++i) Vibration::Vibrate();
    EXPECT_EQ(Vibration::Current().CallCount(), 3);
    EXPECT_EQ(Vibration::Current().LastOutcome(), Vibration::Outcome::Counted);
    EXPECT_TRUE(capture.Lines().empty());
    StopEngine();
    StartEngine();  // each engine counts its own
    EXPECT_EQ(Vibration::Current().CallCount(), 0);
}

TEST_F(VibrationTest, ADeviceRumblesOrTheCallIsLogged) {
    StartEngine();
    struct Case {
        const char* device;
        Vibration::Outcome outcome;
        const char* line;
    };
    const Case cases[] = {
        {"the controller 'Pad'", Vibration::Outcome::Rumbled, "Vibration: the controller 'Pad' rumbles for 400 ms"},
        {"", Vibration::Outcome::Logged, "Vibration: nothing on this device can vibrate (a buzz of 400 ms was asked for)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<int> asked;
        Vibration::Current().SetDevice(std::make_unique<FakeVibrationDevice>(c.device, asked));
        platform::log::Capture capture;
        Vibration::Vibrate();
        EXPECT_EQ(asked, (std::vector<int>{Vibration::kMilliseconds}));
        EXPECT_EQ(Vibration::Current().LastOutcome(), c.outcome);
        EXPECT_EQ(capture.Texts(), (std::vector<std::string>{c.line}));
    }
    EXPECT_EQ(Vibration::Current().CallCount(), 2);
}

}  // namespace
