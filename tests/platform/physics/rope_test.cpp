// Ropes through the engine: a body hanging from a kinematic limb, a limb hanging from a held body, release by
// destroying an attachment, the stretching scale, the stability figures under a jerking limb (printed), walls,
// a rope held long by a wall taking its length back without a jump, the whole creature dropped onto a floor
// settling, and a rope meeting a box made where a freed one was as that box.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "platform/core/random.h"
#include "tests/platform/physics/physics_fixture.h"

namespace {

using gripling::test::PhysicsTest;
using platform::Rigidbody;
using platform::RigidbodyConstraints;
using platform::Vector3;

constexpr RigidbodyConstraints kPlane =
    RigidbodyConstraints::FreezePositionZ | RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationY;

class RopeStepCounter : public platform::Component {
public:
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

// Moves a kinematic limb toward a new random point every 0.3 s at a fixed speed (in FixedUpdate, as the game's
// limbs walk).
class Jerker : public platform::Component {
public:
    float speed = 10;
    Vector3 centre{0, 5, 0};
    float reach = 3;
    Vector3 target{0, 5, 0};
    int step = 0;
    void FixedUpdate() override {
        if (step++ % 15 == 0)
            target = centre + Vector3(platform::Random::Range(-reach, reach), platform::Random::Range(-reach, reach), 0);
        const Vector3 at = transform().position();
        const Vector3 toward = target - at;
        const float length = glm::length(toward);
        const float most = speed * 0.02f;
        GetComponent<Rigidbody>()->MovePosition(length <= most ? target : at + toward / length * most);
    }
};

class RopeTest : public PhysicsTest {
protected:
    platform::GameObject& Limb(const std::string& name, const Vector3& at, bool kinematic) {
        auto& limb = Ball(name, at, 0.25f, 0.3f, kinematic, /*layer=*/8);
        BodyOf(limb).SetConstraints(kPlane);
        BodyOf(limb).SetCollisionDetectionMode(platform::CollisionDetectionMode::Continuous);
        return limb;
    }
    platform::GameObject& CreatureBody(const Vector3& at) {
        auto& body = Ball("Body", at, 0.5f, 1, false, /*layer=*/8);
        BodyOf(body).SetConstraints(kPlane);
        BodyOf(body).SetCollisionDetectionMode(platform::CollisionDetectionMode::Continuous);
        return body;
    }
    static float Distance(platform::GameObject& a, platform::GameObject& b) {
        return glm::length(a.transform().position() - b.transform().position());
    }
};

TEST_F(RopeTest, BodyHangsFromAKinematicLimbAndFallsWhenReleased) {
    auto& limb = Limb("Limb", Vector3(0, 5, 0), true);
    auto& body = CreatureBody(Vector3(1, 4, 0));  // starts slack, to the side
    BodyOf(body).SetDrag(2);                       // so the swing dies down
    auto rope = Tie(limb, body, 2.0f);
    Seconds(4);
    EXPECT_NEAR(body.transform().position().x, 0.0f, 0.05f);  // swung in under the limb
    EXPECT_NEAR(Distance(limb, body), 2.0f, 0.03f);
    ASSERT_EQ(rope->Points().size(), 7u);
    EXPECT_NEAR(glm::length(rope->Points().front() - limb.transform().position()), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(rope->Points().back() - body.transform().position()), 0.0f, 1e-4f);

    // The limb's attachment destroyed: the body falls at once.
    engine().Destroy(*limb.GetComponent<platform::RopeAttachment>());
    Seconds(0.5);
    EXPECT_FALSE(rope->IsEndAttached(platform::RopeEndKind::Start));
    EXPECT_LT(body.transform().position().y, 3.0f - 0.5f);
}

TEST_F(RopeTest, FreeLimbHangsAndSwingsFromAHeldBody) {
    auto& body = CreatureBody(Vector3(0, 5, 0));
    BodyOf(body).SetIsKinematic(true);
    auto& limb = Limb("Limb", Vector3(1.5f, 5, 0), false);
    Tie(body, limb, 1.5f);
    // Released level with the body, it swings down through the bottom and up the other side.
    float lowest = 10, leftmost = 10;
    for (int frame = 0; frame < 90; ++frame) {
        Step();
        lowest = std::min(lowest, limb.transform().position().y);
        leftmost = std::min(leftmost, limb.transform().position().x);
        EXPECT_LE(Distance(body, limb), 1.5f * 1.1f);
    }
    EXPECT_NEAR(lowest, 3.5f, 0.05f);
    EXPECT_LT(leftmost, -0.5f);
}

TEST_F(RopeTest, StretchingScaleShortensAndSlackensAtRunTime) {
    auto& limb = Limb("Limb", Vector3(0, 5, 0), true);
    auto& body = CreatureBody(Vector3(0, 3, 0));
    auto rope = Tie(limb, body, 2.0f);
    Seconds(1);
    EXPECT_NEAR(Distance(limb, body), 2.0f, 0.03f);
    // -3 reads "pulled tight": the rope reels in to its shortest and lifts the body.
    rope->SetStretchingScale(-3);
    EXPECT_FLOAT_EQ(rope->TargetLength(), 0.2f);
    Seconds(1.5);
    EXPECT_NEAR(rope->CurrentRestLength(), 0.2f, 1e-5f);
    EXPECT_LT(Distance(limb, body), 0.2f * 1.1f);
    // 1 again: back to the authored length, the body drops back down.
    rope->SetStretchingScale(1);
    Seconds(1.5);
    EXPECT_NEAR(Distance(limb, body), 2.0f, 0.03f);
    EXPECT_FLOAT_EQ(platform::Rope::LengthFactor(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(platform::Rope::LengthFactor(2.0f), 2.0f);
    EXPECT_FLOAT_EQ(platform::Rope::LengthFactor(0.0f), platform::Rope::kTightFactor);
}

TEST_F(RopeTest, ASlackRopeSagsAndATautOneIsStraight) {
    // Two held ends one unit apart on a rope of 2: the rope hangs between them; pulled 1 % past its length, as a
    // rope that holds a weight is, it is a straight line.
    for (const float apart : {1.0f, 2.02f}) {
        SCOPED_TRACE(testing::Message() << "ends " << apart << " apart");
        auto& left = Limb("Left", Vector3(-apart / 2, 5, 0), true);
        auto& right = Limb("Right", Vector3(apart / 2, 5, 0), true);
        auto rope = Tie(left, right, 2.0f);
        Seconds(2);
        float lowest = 5;
        for (const Vector3& point : rope->Points()) lowest = std::min(lowest, point.y);
        float along = 0;
        for (std::size_t i = 1; i < rope->Points().size(); ++i)
            along += glm::distance(rope->Points()[i], rope->Points()[i - 1]);
        if (apart < 2) {
            // Folded in two it would hang sqrt(1 - 0.5^2) = 0.87 below its ends; a hanging rope, lower than a
            // straight chord, somewhat less.
            EXPECT_LT(lowest, 5 - 0.5f);
            EXPECT_GT(lowest, 5 - 0.87f);
        } else {
            EXPECT_GT(lowest, 5 - 0.02f);
        }
        EXPECT_NEAR(along, apart < 2 ? 2.0f : apart, 0.08f) << "its length, along its points";
        StopEngine();
    }
}

TEST_F(RopeTest, SwingDampingBringsAHangingBodyToRestButNotAFallingCreature) {
    auto swingLeft = [this](float damping) {
        auto& limb = Limb("Limb", Vector3(0, 5, 0), true);
        auto& body = CreatureBody(Vector3(0, 3, 0));
        Tie(limb, body, 2.0f)->SetSwingDamping(damping);
        Seconds(0.5);
        BodyOf(body).SetVelocity(Vector3(4, 0, 0));
        Seconds(3);
        const float speed = glm::length(BodyOf(body).velocity());
        StopEngine();
        return speed;
    };
    EXPECT_GT(swingLeft(0), 1.0f) << "a pendulum keeps swinging for seconds";
    // A pendulum of 2 swings at sqrt(9.81 / 2) = 2.2 radians a second; damped at twice that (critically), it
    // has all but stopped after 3 s.
    EXPECT_LT(swingLeft(4.5f), 0.05f);
    // Two bodies on a taut rope falling side by side: nothing moves across the rope relative to the other end.
    auto& first = CreatureBody(Vector3(-1, 50, 0));
    auto& second = CreatureBody(Vector3(1, 50, 0));
    Tie(first, second, 2.0f)->SetSwingDamping(6);
    BodyOf(first).SetVelocity(Vector3(0, 0, 0));
    Seconds(0.5);
    EXPECT_NEAR(BodyOf(first).velocity().y, BodyOf(second).velocity().y, 1e-4f);
    EXPECT_LT(BodyOf(first).velocity().y, -4.0f) << "falling freely";
    EXPECT_THROW(platform::Rope().SetSwingDamping(-1), platform::ArgumentOutOfRangeException);
}

TEST_F(RopeTest, FourTightenedRopesHoldTheBodyStillBetweenHeldLimbs) {
    // The finish walk: every limb held, every rope pulled tight; the body settles between the limbs without
    // jitter even though the ropes cannot all reach their length.
    auto& body = CreatureBody(Vector3(0, 2, 0));
    const Vector3 corners[] = {{-1.5f, 4, 0}, {1.5f, 4, 0}, {-1.5f, 1, 0}, {1.5f, 1, 0}};
    std::vector<platform::Ref<platform::Rope>> ropes;
    for (const Vector3& corner : corners) ropes.push_back(Tie(body, Limb("Limb", corner, true), 1.5f));
    Seconds(1);
    for (auto& rope : ropes) rope->SetStretchingScale(-3);
    Seconds(2);
    const Vector3 settled = body.transform().position();
    float moved = 0;
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        moved = std::max(moved, glm::length(body.transform().position() - settled));
    }
    EXPECT_NEAR(settled.x, 0.0f, 0.05f);
    EXPECT_NEAR(settled.y, 2.5f, 0.2f);
    EXPECT_LT(moved, 0.01f);
    EXPECT_TRUE(std::isfinite(settled.y));
}

TEST_F(RopeTest, HoldsWithinATenthOfItsLengthWhileTheLimbJerksAbout) {
    auto& limb = Limb("Limb", Vector3(0, 5, 0), true);
    auto jerker = limb.AddComponent<Jerker>();
    auto& body = CreatureBody(Vector3(0, 3, 0));
    BodyOf(body).SetMass(1);
    auto rope = Tie(limb, body, 2.0f);
    float worstEnds = 0, worstPath = 0, sum = 0;
    int samples = 0;
    bool finite = true;
    for (int frame = 0; frame < 60 * 30; ++frame) {
        Step();
        const float ends = Distance(limb, body) / 2.0f;
        float path = 0;
        const auto& points = rope->Points();
        for (std::size_t i = 1; i < points.size(); ++i) path += glm::length(points[i] - points[i - 1]);
        path /= 2.0f;
        finite = finite && std::isfinite(ends) && std::isfinite(path);
        if (frame > 60) {
            worstEnds = std::max(worstEnds, ends);
            worstPath = std::max(worstPath, path);
            sum += ends;
            ++samples;
        }
    }
    std::printf("[rope figures] limb jerking at 10 u/s, 1 kg body, 2 m rope, 30 s: end-to-end max %.3fx mean %.3fx, "
                "along the rope max %.3fx\n",
                worstEnds, sum / static_cast<float>(samples), worstPath);
    RecordProperty("end_to_end_max", std::to_string(worstEnds));
    RecordProperty("along_rope_max", std::to_string(worstPath));
    EXPECT_TRUE(finite);
    EXPECT_LE(worstEnds, 1.1f);
    EXPECT_LE(worstPath, 1.1f);
    EXPECT_GT(jerker->step, 1400);
}

TEST_F(RopeTest, NeitherBodyNorLimbTunnelsThroughAThinWall) {
    // A wall 0.5 thick right of the limb's patch; the limb jerks at 30 units per second, swinging the body into
    // the wall, and then passes through the wall itself (kinematic limbs do) and drags the rope against it.
    Box("Wall", Vector3(1.25f, 5, 0), Vector3(0.5f, 20, 4), /*layer=*/10);
    auto& limb = Limb("Limb", Vector3(-1, 5, 0), true);
    auto jerker = limb.AddComponent<Jerker>();
    jerker->speed = 30;
    jerker->centre = Vector3(-1.5f, 5, 0);
    jerker->reach = 1.5f;
    auto& body = CreatureBody(Vector3(-1, 3, 0));
    auto& hanging = Limb("Hanging", Vector3(-1, 2, 0), false);
    Tie(limb, body, 2.0f);
    Tie(body, hanging, 1.0f);
    float rightmostBody = -10, rightmostLimb = -10;
    for (int frame = 0; frame < 60 * 10; ++frame) {
        Step();
        rightmostBody = std::max(rightmostBody, body.transform().position().x);
        rightmostLimb = std::max(rightmostLimb, hanging.transform().position().x);
    }
    jerker->centre = Vector3(4, 5, 0);  // beyond the wall
    jerker->reach = 0.5f;
    for (int frame = 0; frame < 60 * 3; ++frame) {
        Step();
        rightmostBody = std::max(rightmostBody, body.transform().position().x);
        rightmostLimb = std::max(rightmostLimb, hanging.transform().position().x);
    }
    std::printf("[rope figures] wall face at x = 1.0: body reached x %.3f (radius 0.5), free limb %.3f (radius 0.25)\n",
                rightmostBody, rightmostLimb);
    // Fast impacts may dent the surface a little; a centre never reaches the wall's face.
    EXPECT_LT(rightmostBody, 1.0f);
    EXPECT_LT(rightmostLimb, 1.0f);
    EXPECT_TRUE(std::isfinite(body.transform().position().x));
}

TEST_F(RopeTest, ARopeHeldLongByAWallTakesItsLengthBackWithoutAJump) {
    // A body on a 2 unit rope under a shelf; the limb goes up through the shelf (kinematic limbs do) to 7 units
    // above it, so the rope is held more than 4 units too long. Then the shelf goes.
    auto& shelf = Box("Shelf", Vector3(0, 4.25f, 0), Vector3(6, 0.5f, 4), /*layer=*/10);
    auto& limb = Limb("Limb", Vector3(0, 5, 0), true);
    auto& body = CreatureBody(Vector3(0, 3, 0));
    auto rope = Tie(limb, body, 2.0f);
    for (int frame = 0; frame < 120; ++frame) {
        BodyOf(limb).MovePosition(Vector3(0, std::min(10.0f, 5 + 0.1f * static_cast<float>(frame)), 0));
        Step();
    }
    ASSERT_GT(Distance(limb, body), 6.0f) << "the shelf holds the body";
    shelf.GetComponent<platform::BoxCollider>()->SetEnabled(false);
    // The tether pulls at most 10 units per second toward the length, the projection moves at most as much in
    // a step: the body comes up at some 20 units per second, never a jump of the excess.
    constexpr float kCorrection = 10.0f * 0.02f;
    float longestStep = 0;
    Vector3 last = body.transform().position();
    int frames = 0;
    for (; frames < 120 && Distance(limb, body) > 2.0f * 1.05f; ++frames) {
        Step();
        longestStep = std::max(longestStep, glm::length(body.transform().position() - last));
        last = body.transform().position();
    }
    std::printf("[rope figures] a rope held 4.5 units long: back within 1.05x in %d frames, longest step %.3f\n", frames,
                static_cast<double>(longestStep));
    EXPECT_LE(longestStep, 2 * kCorrection + 0.02f);
    EXPECT_LT(frames, 60) << "back at its length within a second";
    EXPECT_NEAR(rope->EndDistance(), Distance(limb, body), 1.0f);
}

TEST_F(RopeTest, CreatureDroppedOntoAFloorSettles) {
    Box("Floor", Vector3(0, -0.5f, 0), Vector3(30, 1, 4), /*layer=*/10);
    auto& body = CreatureBody(Vector3(0, 6, 0));
    const Vector3 offsets[] = {{-0.8f, 0.8f, 0}, {0.8f, 0.8f, 0}, {-0.8f, -0.8f, 0}, {0.8f, -0.8f, 0}};
    std::vector<platform::GameObject*> parts{&body};
    for (int i = 0; i < 4; ++i) {
        auto& limb = Limb("Limb" + std::to_string(i), Vector3(0, 6, 0) + offsets[i], false);
        Tie(body, limb, 1.2f);
        parts.push_back(&limb);
    }
    auto counter = body.AddComponent<RopeStepCounter>();
    double settledAt = -1;
    float fastest = 0;
    while (counter->steps < 150) {  // 3 s
        Step();
        fastest = 0;
        for (auto* part : parts) {
            fastest = std::max(fastest, glm::length(BodyOf(*part).velocity()));
            fastest = std::max(fastest, glm::length(BodyOf(*part).angularVelocity()));
        }
        if (fastest < 0.01f && settledAt < 0) settledAt = counter->steps * 0.02;
        if (fastest >= 0.01f) settledAt = -1;
    }
    std::printf("[rope figures] creature dropped from 6 units: every speed below 0.01 from %.2f s on\n", settledAt);
    EXPECT_LT(fastest, 0.01f);
    EXPECT_GE(settledAt, 0.0);
    EXPECT_NEAR(body.transform().position().y, 0.5f, 0.1f);
}

TEST_F(RopeTest, ARopeMeetsTheBoxThatIsThereNotOneThatWentBefore) {
    // A slack rope between two held limbs lies on a wide box (top at 0.5). The box goes and a thin one (top at
    // 0.1) comes in its place, a new shape very likely made where the freed one was: the rope comes down onto the
    // thin box's top and stays on it (it used to fall through, read against the old box's distances).
    auto& left = Limb("Left", Vector3(-4, 3, 0), true);
    auto& right = Limb("Right", Vector3(4, 3, 0), true);
    auto rope = Tie(left, right, 12.0f);
    auto lowestOverTheBox = [&rope] {
        float lowest = 100;
        for (const Vector3& point : rope->Points())
            if (std::abs(point.x) < 2.5f) lowest = std::min(lowest, point.y);
        return lowest;
    };
    auto& wide = Box("Wide", Vector3(0, 0, 0), Vector3(6, 1, 4), /*layer=*/10);
    Seconds(2);
    ASSERT_NEAR(lowestOverTheBox(), 0.5f, 0.2f) << "the rope lies on the wide box";
    engine().Destroy(wide);
    Step();
    Box("Thin", Vector3(0, 0, 0), Vector3(6, 0.2f, 4), /*layer=*/10);
    Seconds(2);
    EXPECT_GT(lowestOverTheBox(), 0.05f) << "the rope stays on the thin box's top (0.1)";
    EXPECT_LT(lowestOverTheBox(), 0.35f) << "the rope came down onto the thin box";
}

}  // namespace
