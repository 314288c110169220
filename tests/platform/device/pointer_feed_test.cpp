// The pointer feed: where each frame's sample comes from and the edges it reports.
#include <gtest/gtest.h>

#include <map>

#include "platform/device/backend.h"

namespace {

using platform::PointerFeed;
using platform::RawPointerState;

// A frame missing from the map yields nullopt, which is how a script gives up its turn for that
// frame.
class TableScript final : public platform::PointerScript {
public:
    std::map<std::int64_t, RawPointerState> frames;
    std::optional<RawPointerState> StateAt(std::int64_t frame) override {
        auto found = frames.find(frame);
        if (found == frames.end()) return std::nullopt;
        return found->second;
    }
};

TEST(PointerFeedTest, TheScriptThenTheInjectionThenTheDeviceAnswer) {
    PointerFeed feed;
    // The three states have different positions, so each comparison tells which source answered.
    const RawPointerState device{true, {1, 1}}, injected{false, {2, 2}}, scripted{true, {3, 3}};
    feed.Sample(1, device);
    EXPECT_EQ(feed.Current(), device);
    feed.Inject(injected);
    feed.Sample(2, device);
    EXPECT_EQ(feed.Current(), injected);
    auto script = std::make_shared<TableScript>();
    script->frames[3] = scripted;
    // The injection from frame 2 is still in force here, so frame 3 proves that the script
    // outranks it and frame 4 that it was kept underneath.
    feed.SetScript(script);
    feed.Sample(3, device);
    EXPECT_EQ(feed.Current(), scripted);
    feed.Sample(4, device);
    EXPECT_EQ(feed.Current(), injected) << "frames the script leaves out fall through";
    feed.ClearInjection();
    feed.Sample(5, device);
    EXPECT_EQ(feed.Current(), device);
    EXPECT_EQ(feed.SampledFrame(), 5);
}

TEST(PointerFeedTest, EdgesComeFromTwoSamplesAndNoDeviceMeansUpInPlace) {
    PointerFeed feed;
    // This first sample already counts as a press, so a new feed must start with the button up.
    feed.Sample(1, RawPointerState{true, {10, 20}});
    EXPECT_TRUE(feed.PressedThisFrame());
    EXPECT_FALSE(feed.ReleasedThisFrame());
    feed.Sample(2, RawPointerState{true, {11, 20}});
    EXPECT_FALSE(feed.PressedThisFrame());
    // With no device state the button reads as up and the position stays at (11, 20) instead of
    // jumping to the origin.
    feed.Sample(3, std::nullopt);
    EXPECT_TRUE(feed.ReleasedThisFrame());
    EXPECT_EQ(feed.Current().position, platform::Vector2(11, 20));
    EXPECT_EQ(feed.Previous().position, platform::Vector2(11, 20));
}

}  // namespace
