// Random play: seeded sequences of taps of every kind a player makes (plain taps, rapid taps, taps while the
// limbs are still on their way, taps on the body, taps held with a wobbling finger, taps off the screen), in
// the sandbox and in a room of narrow gaps and small blocks. After every frame no part may be other than a
// number, inside a wall, outside the room, or further from where it was than its speed allows.
//
// Each room plays 1200 taps here. GRIPLING_RANDOM_TAPS=N plays N taps a room instead (scripts/random-play runs
// the long proof).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include <fmt/format.h>

#include "platform/core/screen.h"
#include "platform/core/time.h"
#include "tests/character/creature_play.h"
#include "tests/character/creature_test.h"

namespace {

using gripling::test::CreaturePlay;
using gripling::test::CreatureTest;
using gripling::test::RoomBounds;
using platform::Vector2;
using platform::Vector3;

constexpr int kTapsPerRun = 60;
constexpr int kDefaultTapsPerRoom = 1200;

int TapsPerRoom() {
    if (const char* text = std::getenv("GRIPLING_RANDOM_TAPS")) {
        const int taps = std::atoi(text);
        if (taps > 0) return taps;
    }
    return kDefaultTapsPerRoom;
}

struct Room {
    const char* scene;
    RoomBounds bounds;
};

class RandomPlayTest : public CreatureTest, public ::testing::WithParamInterface<Room> {
protected:
    // One seeded run of kTapsPerRun taps; every frame checked.
    void PlayRun(std::uint32_t seed) {
        StartEngine(GameContentPath(), seed);
        m_Pointer = &platform::UseScriptedPointer();
        LoadScene(GetParam().scene);
        CreaturePlay play(engine(), root(), GetParam().bounds);
        std::mt19937 random(seed);
        auto uniform = [&random](float low, float high) {
            return std::uniform_real_distribution<float>(low, high)(random);
        };
        auto frames = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
        // The pointer's changes, as a replay file lists them, to rerun a failure with `gripling --replay`.
        std::string events;
        auto note = [&events](bool down, Vector2 at) {
            events += fmt::format("{}{{\"frame\": {}, \"down\": {}, \"x\": {}, \"y\": {}}}", events.empty() ? "" : ", ",
                                  platform::Time::FrameCount() + 1, down, at.x, at.y);
        };
        auto run = [&](int count) {
            for (int frame = 0; frame < count && !HasFatalFailure(); ++frame) {
                Step();
                ASSERT_TRUE(play.CheckFrame())
                    << GetParam().scene << ", seed " << seed << "; the run as a replay:\n"
                    << fmt::format("{{\"version\": 1, \"seed\": {}, \"scene\": \"{}\", \"level\": null, \"frames\": {}, "
                                   "\"width\": {}, \"height\": {}, \"events\": [{}]}}",
                                   seed, GetParam().scene, platform::Time::FrameCount() + 30, platform::Screen::Width(),
                                   platform::Screen::Height(), events);
            }
        };
        const float width = static_cast<float>(platform::Screen::Width());
        const float height = static_cast<float>(platform::Screen::Height());
        run(90);  // dropped in: it lands
        for (int tap = 0; tap < kTapsPerRun && !HasFatalFailure(); ++tap) {
            const int kind = frames(0, 99);
            Vector2 at{uniform(0, width), uniform(0, height)};
            int held = 1;
            int wait = frames(30, 90);
            if (kind < 15) {
                wait = frames(1, 6);  // rapid
            } else if (kind < 25) {
                wait = frames(8, 20);  // while the limbs are on their way
            } else if (kind < 35) {
                const Vector3 centre = mover().Position();
                at = ScreenPoint(centre + Vector3(uniform(-0.4f, 0.4f), uniform(-0.4f, 0.4f), 0));  // on the body
            } else if (kind < 40) {
                at = {uniform(0, 1) < 0.5f ? uniform(-120, -1) : width + uniform(1, 120),
                      uniform(0, 1) < 0.5f ? uniform(-120, -1) : height + uniform(1, 120)};  // off the screen
            } else if (kind < 50) {
                held = frames(2, 9);  // held, the finger wobbling by a pixel or two
            }
            m_Pointer->Press(at);
            note(true, at);
            run(1);
            Vector2 finger = at;
            for (int frame = 1; frame < held && !HasFatalFailure(); ++frame) {
                finger = at + Vector2(uniform(-1.5f, 1.5f), uniform(-1.5f, 1.5f));
                m_Pointer->MoveTo(finger);
                note(true, finger);
                run(1);
            }
            m_Pointer->Release();
            note(false, finger);
            run(wait);
        }
        ++m_Runs;
        m_Deepest = std::max(m_Deepest, play.DeepestInWall());
        m_Longest = std::max(m_Longest, play.LongestStep());
        m_Fastest = std::max(m_Fastest, play.HighestSpeed());
        StopEngine();
    }

    int m_Runs = 0;
    float m_Deepest = -1e9f;
    float m_Longest = 0;
    float m_Fastest = 0;
};

TEST_P(RandomPlayTest, NoPartEntersAWallLeavesTheRoomOrJumps) {
    const int runs = (TapsPerRoom() + kTapsPerRun - 1) / kTapsPerRun;
    for (int run = 0; run < runs && !HasFatalFailure(); ++run) PlayRun(static_cast<std::uint32_t>(1000 + run));
    std::printf("[random play] %s: %d taps; deepest in a wall %.3f, longest step %.3f, fastest %.1f units per "
                "second\n",
                GetParam().scene, m_Runs * kTapsPerRun, static_cast<double>(m_Deepest), static_cast<double>(m_Longest),
                static_cast<double>(m_Fastest));
}

INSTANTIATE_TEST_SUITE_P(Rooms, RandomPlayTest,
                         ::testing::Values(Room{"Sandbox", {-7, 7, -12, 12}}, Room{"Narrows", {-7, 7, -12, 12}}),
                         [](const ::testing::TestParamInfo<Room>& room) { return std::string(room.param.scene); });

}  // namespace
