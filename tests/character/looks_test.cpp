// Head animation and skins through the engine: the head's state follows the animator's states as reported by
// its state behaviours, the bite and death triggers, and a skin that replaces the default head in the same
// frame and recolours the creature.
#include <gtest/gtest.h>

#include "character/animation/character_animation_root.h"
#include "character/animation/character_head_animator.h"
#include "platform/core/log.h"
#include "platform/render/renderer.h"
#include "tests/character/creature_test.h"

namespace {

using gripling::test::CreatureTest;
using Main::Control::AnimationFolder::AnimatorState;
using Main::Control::AnimationFolder::CharacterAnimationRoot;
using Main::Control::AnimationFolder::CharacterHeadAnimator;

class LooksTest : public CreatureTest {
protected:
    // Looked up at each call, so it returns the new animator after a skin has swapped the head. It
    // dereferences the result, so a scene without a head animator has to go through the animation
    // root instead.
    CharacterHeadAnimator& head() { return *root().CharacterAnimationRoot()->HeadAnimator(); }
    // Gives null for a missing child, which lets a test assert that a head has been removed as
    // well as that it is there.
    platform::GameObject* HeadContainerChild(const std::string& name) {
        platform::Transform* found = root().transform().Find("Body/HeadContainer/" + name);
        return found ? &found->gameObject() : nullptr;
    }
    // Each failed lookup returns its own text instead of crashing, so a failed comparison shows
    // whether the object, the renderer or the material was missing.
    std::string MaterialOf(const std::string& path) {
        platform::Transform* found = root().transform().Find(path);
        if (!found) return "(no object " + path + ")";
        auto renderer = found->GetComponent<platform::MeshRenderer>();
        if (!renderer) return "(no renderer)";
        return renderer->material() ? renderer->material()->Name() : "(none)";
    }
};

TEST_F(LooksTest, TheHeadStateFollowsTheReportedEntriesAndExits) {
    Load("Creature");
    Step();
    std::vector<std::pair<char, AnimatorState>> reports;
    // Subscribed after the first frame, so the creature's initial entry into idle is not among the
    // reports.
    head().StateEntered.Subscribe([&](AnimatorState state) { reports.push_back({'+', state}); });
    head().StateExited.Subscribe([&](AnimatorState state) { reports.push_back({'-', state}); });
    EXPECT_EQ(head().State(), AnimatorState::Idle);
    EXPECT_FALSE(head().IsAttacking());

    root().CharacterAnimationRoot()->PlayBite();
    Step();
    EXPECT_EQ(head().State(), AnimatorState::Attack);
    EXPECT_TRUE(head().IsAttacking());
    // StepUntil gives -1 when the bite never returns to idle within 60 frames, and otherwise at
    // least 1.
    ASSERT_GE(StepUntil([&] { return head().State() == AnimatorState::Idle; }, 60), 0);
    // Into the bite (the idle state left when the blend ends), then back: the bite is left at the end of the
    // blend out of it, after idle was entered.
    const std::vector<std::pair<char, AnimatorState>> expected = {
        {'+', AnimatorState::Attack}, {'-', AnimatorState::Idle}, {'+', AnimatorState::Idle},
        {'-', AnimatorState::Attack}};
    // The state already reads idle when idle is entered, while the blend out of the bite is still
    // running. These extra frames let the last exit arrive before the lists are compared.
    Step(10);
    EXPECT_EQ(reports, expected);
    EXPECT_EQ(head().State(), AnimatorState::Idle) << "an exit leaves the state as it is";
}

TEST_F(LooksTest, AStateOfAnotherNameIsUnknown) {
    Load("Creature");
    Step();
    head().GetComponent<platform::Animator>()->Play("Yawn");
    // No frame runs between Play and this check, so the new state has to be reported within the
    // call itself. The reset below is held to the same.
    EXPECT_EQ(head().State(), AnimatorState::Unknown);
    root().CharacterAnimationRoot()->ResetToIdle();
    EXPECT_EQ(head().State(), AnimatorState::Idle);
}

TEST_F(LooksTest, AReporterWithoutAReaderFailsAtEachReport) {
    // Capturing starts before the scene loads, so errors logged while it loads count as well.
    platform::log::Capture log;
    Load("Readerless");
    Step(2);
    bool reported = false;
    for (const auto& line : log.Lines())
        reported |= line.level == platform::log::Level::Error && line.text.find("AnimatorStateReporter") != std::string::npos;
    EXPECT_TRUE(reported);
}

TEST_F(LooksTest, WithoutAHeadAnimatorTheRequestsDoNothing) {
    Load("Headless");
    auto animationRoot = engine().FindObjectOfType<CharacterAnimationRoot>();
    ASSERT_TRUE(animationRoot);
    // Called by hand because no frame is run in this test; the requests below are then made on a
    // root that has looked for a head and found none.
    animationRoot->Initialization();
    EXPECT_TRUE(animationRoot->HeadAnimator().IsGone());
    EXPECT_NO_THROW(animationRoot->PlayDeath());
    EXPECT_NO_THROW(animationRoot->PlayBite());
    EXPECT_NO_THROW(animationRoot->ResetToIdle());
}

TEST_F(LooksTest, ASkinHeadReplacesTheDefaultHeadInTheSameFrame) {
    Load("HeadedCreature");
    // No frame has run since the creature woke.
    platform::GameObject* defaultHead = HeadContainerChild("DefaultHead");
    ASSERT_NE(defaultHead, nullptr);
    // Destruction waits for the end of the frame, so until then the old head still exists and
    // being inactive is what hides it.
    EXPECT_FALSE(defaultHead->activeSelf());
    platform::GameObject* skinHead = HeadContainerChild("TestHead");
    ASSERT_NE(skinHead, nullptr);
    EXPECT_TRUE(skinHead->activeInHierarchy());
    // Compares addresses, so it proves that the animator sits on the skin's head object itself and
    // not on another head with the same state.
    EXPECT_EQ(&head().gameObject(), skinHead) << "the animation root found the new head";
    Step();
    EXPECT_EQ(HeadContainerChild("DefaultHead"), nullptr) << "destroyed at the end of the frame";
    // One object each for body, limb and rope, since the skin gives these three different
    // materials.
    EXPECT_EQ(MaterialOf("Body/BodyMesh"), "TestBody");
    EXPECT_EQ(MaterialOf("LeftFoot/LeftFootMesh"), "TestLimb");
    EXPECT_EQ(MaterialOf("RightHandRope"), "TestRope");
}

TEST_F(LooksTest, ASkinWithoutAHeadKeepsTheDefaultHeadAndColoursIt) {
    Load("Creature");
    Step();
    // A frame has already run, so a default head marked for destruction would be gone by now.
    platform::GameObject* defaultHead = HeadContainerChild("DefaultHead");
    ASSERT_NE(defaultHead, nullptr);
    EXPECT_TRUE(defaultHead->activeSelf());
    EXPECT_EQ(&head().gameObject(), defaultHead);
    // The kept head takes the skin's body material, so it matches the recoloured body.
    EXPECT_EQ(MaterialOf("Body/HeadContainer/DefaultHead/Skull"), "TestBody");
}

}  // namespace
