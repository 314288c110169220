// Determinism: the same scene and inputs give bit-identical poses on two runs (two engines, one after the other).
#include <gtest/gtest.h>

#include <cstring>

#include "platform/core/random.h"
#include "tests/platform/physics/physics_fixture.h"

namespace {

using gripling::test::PhysicsTest;
using platform::Vector3;

// Pushes its body about with random impulses (from the engine's seeded random source).
class Shaker : public platform::Component {
public:
    void FixedUpdate() override {
        if (platform::Random::Range(0, 10) == 0)
            GetComponent<platform::Rigidbody>()->AddForce(
                Vector3(platform::Random::Range(-3.0f, 3.0f), platform::Random::Range(0.0f, 6.0f), 0),
                platform::ForceMode::Impulse);
    }
};

class PhysicsDeterminismTest : public PhysicsTest {
protected:
    std::vector<float> Run() {
        Box("Floor", Vector3(0, -0.5f, 0), Vector3(30, 1, 4), 10);
        Box("Wall", Vector3(4, 3, 0), Vector3(0.5f, 6, 4), 10);
        auto& body = Ball("Body", Vector3(0, 4, 0), 0.5f, 1, false, 8);
        body.AddComponent<Shaker>();
        std::vector<platform::GameObject*> parts{&body};
        for (int i = 0; i < 4; ++i) {
            auto& limb = Ball("Limb", Vector3(-1.5f + static_cast<float>(i), 5, 0), 0.25f, 0.3f, i == 0, 8);
            Tie(body, limb, 1.2f);
            parts.push_back(&limb);
        }
        for (int i = 0; i < 10; ++i) parts.push_back(&Ball("Piece", Vector3(2, 1 + static_cast<float>(i) * 0.6f, 0), 0.25f));
        std::vector<float> poses;
        for (int frame = 0; frame < 300; ++frame) {
            BodyOf(*parts[1]).MovePosition(Vector3(-1.5f + std::sin(static_cast<float>(frame) * 0.05f) * 2, 5, 0));
            Step();
        }
        for (auto* part : parts) {
            const Vector3 p = part->transform().position();
            const platform::Quaternion q = part->transform().rotation();
            poses.insert(poses.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
        }
        return poses;
    }
};

TEST_F(PhysicsDeterminismTest, TwoRunsGiveBitIdenticalPoses) {
    StartEngine(GameContentPath(), 7);
    const std::vector<float> first = Run();
    StopEngine();
    StartEngine(GameContentPath(), 7);
    const std::vector<float> second = Run();
    ASSERT_EQ(first.size(), second.size());
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
    // And they moved: the run is not trivially still.
    EXPECT_NE(first[1], 4.0f);
}

}  // namespace
