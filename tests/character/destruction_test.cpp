// The death sequence through the engine: alive to dead at once, the dead layer on the creature's direct
// children, the touching limb held until T and the others dropped at once, every rope letting go at 0.8 T,
// the flings at 0.8 T and T, and one reported loss.
#include <gtest/gtest.h>

#include "character/animation/character_head_animator.h"
#include "character/character_destroyer.h"
#include "framework/di/di_container.h"
#include "platform/core/time.h"
#include "platform/physics/rope.h"
#include "tests/character/creature_test.h"

namespace {

using gripling::test::CreatureTest;
using Main::Control::CharacterDestroyer;
using platform::Vector3;

class DestructionTest : public CreatureTest {
protected:
    CharacterDestroyer& destroyer() { return *root().GetComponent<CharacterDestroyer>(); }
};

TEST_F(DestructionTest, TheTouchingLimbIsHeldUntilTAndFlungThenTheOthersAtEightTenths) {
    Load("Creature");  // _timeDestroy 1 s, no gravity: a limb moves only when flung
    Step(5);
    const auto legs = root().Legs();
    auto& touching = leg(2);
    std::vector<Vector3> start;
    for (int index = 0; index < 4; ++index) start.push_back(leg(index).Position());

    destroyer().DestroyCharacter(root().Legs().Get(2));
    const double deathTime = platform::Time::GameTime();
    EXPECT_FALSE(destroyer().IsLive());
    EXPECT_EQ(m_Failed.count, 1);
    EXPECT_TRUE(touching.Rigidbody()->isKinematic()) << "held where it touched";
    EXPECT_FALSE(touching.Live);
    for (int index : {0, 1, 3}) {
        EXPECT_FALSE(leg(index).Live);
        EXPECT_FALSE(leg(index).Rigidbody()->isKinematic()) << "dropped on its rope";
    }
    for (platform::Transform* child : root().transform().children())
        EXPECT_EQ(child->gameObject().layer(), CharacterDestroyer::DeadLayer) << child->gameObject().Name();
    EXPECT_NE(root().gameObject().layer(), CharacterDestroyer::DeadLayer) << "the creature's own object keeps its layer";
    const auto& bodyChildren = root().transform().Find("Body")->children();
    ASSERT_FALSE(bodyChildren.empty());
    EXPECT_NE(bodyChildren.front()->gameObject().layer(), CharacterDestroyer::DeadLayer) << "grandchildren keep theirs";

    // A second touch changes nothing.
    destroyer().DestroyCharacter(root().Legs().Get(0));
    EXPECT_EQ(m_Failed.count, 1);

    auto moved = [&](int index) { return glm::distance(leg(index).Position(), start[index]) > 1e-3f; };
    auto ropesHeld = [&] {
        int held = 0;
        for (const auto& rope : legs.Ropes()) held += rope->IsEndAttached(platform::RopeEndKind::End);
        return held;
    };
    EXPECT_EQ(ropesHeld(), 4);

    // The three others: released from their ropes and flung at 0.8 s.
    ASSERT_GT(StepUntil([&] { return ropesHeld() == 0; }, 120), 0);
    const double releaseTime = platform::Time::GameTime() - deathTime;
    EXPECT_GE(releaseTime, 0.8 - 1e-6);
    EXPECT_LT(releaseTime, 0.8 + 2.0 / 60.0);
    Step(3);
    for (int index : {0, 1, 3}) EXPECT_TRUE(moved(index)) << "limb " << index << " flung";
    EXPECT_FALSE(moved(2)) << "still held";
    EXPECT_TRUE(touching.Rigidbody()->isKinematic());

    // The touching limb: freed and flung at 1 s, alive again as the take-apart leaves it.
    ASSERT_GT(StepUntil([&] { return !touching.Rigidbody()->isKinematic(); }, 60), 0);
    const double flingTime = platform::Time::GameTime() - deathTime;
    EXPECT_GE(flingTime, 1.0 - 1e-6);
    EXPECT_LT(flingTime, 1.0 + 1.0 / 60.0);
    EXPECT_TRUE(touching.Live);
    EXPECT_FALSE(touching.IsFreezed());
    Step(3);
    EXPECT_TRUE(moved(2));
    EXPECT_EQ(m_Failed.count, 1);
}

TEST_F(DestructionTest, TheHeadPlaysItsDeath) {
    Load("Creature");
    Step(2);
    auto head = root().CharacterAnimationRoot()->HeadAnimator();
    ASSERT_TRUE(head);
    EXPECT_EQ(head->State(), Main::Control::AnimationFolder::AnimatorState::Idle);
    destroyer().DestroyCharacter(root().Legs().Get(0));
    Step(2);
    EXPECT_EQ(head->State(), Main::Control::AnimationFolder::AnimatorState::Died);
}

TEST_F(DestructionTest, WithoutAGameManagerTheCreatureStillComesApart) {
    Load("Creature");
    Step();
    Engine::DI::DIContainer::ResetSingleton<Engine::IMakeFailed>();
    EXPECT_THROW(destroyer().DestroyCharacter(root().Legs().Get(0)), platform::NullReferenceException);
    EXPECT_FALSE(destroyer().IsLive());
    EXPECT_TRUE(leg(0).Rigidbody()->isKinematic());
    EXPECT_FALSE(leg(1).Live);
}

}  // namespace
