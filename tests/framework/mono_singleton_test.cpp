// MonoSingleton<T>: the per-type slot, the scene search on demand and what happens when the instance is destroyed.
#include <gtest/gtest.h>

#include "framework/singleton/mono_singleton.h"
#include "platform/scene/engine.h"
#include "tests/support/engine_fixture.h"

namespace {

using Engine::Exceptions::ObjectNotFoundException;

class Radio : public Engine::MonoSingleton<Radio> {
public:
    // Lets a test claim the slot directly, instead of through the scene search that Instance()
    // makes when the slot is empty.
    void Register() { InitializeSingleton(); }
};

// Never added to a scene here, so its Instance() must fail even while Radio's slot is filled.
class Clock : public Engine::MonoSingleton<Clock> {};

// Claims Radio's slot while not being a Radio.
class Impostor : public Engine::MonoSingleton<Radio> {
public:
    void Register() { InitializeSingleton(); }
};

class MonoSingletonTest : public gripling::test::EngineTest {
protected:
    platform::Ref<Radio> AddRadio(const std::string& name) {
        return engine().CreateObject(name).AddComponent<Radio>();
    }
    void DestroyObjectOf(platform::Component& component) {
        engine().Destroy(component.gameObject());
        // Destroy() leaves the removal to the engine's frame, so a step has to pass before the
        // slot can be seen to be empty.
        Step();
    }
};

TEST_F(MonoSingletonTest, WithoutAnInstanceReadingItFailsWithTheFrameworksMessage) {
    engine();
    try {
        Radio::Instance();
        FAIL() << "expected ObjectNotFoundException";
    } catch (const ObjectNotFoundException& error) {
        EXPECT_STREQ(error.what(), "The object is not found...");
    }
}

TEST_F(MonoSingletonTest, FindsTheInstanceOnceKeepsItAndSearchesAgainWhenItIsDestroyed) {
    auto first = AddRadio("first");
    // Adding the component does not fill the slot; the flag turns true once Instance() has found
    // the object.
    EXPECT_FALSE(first->isInited());
    EXPECT_TRUE(Radio::Instance() == first);
    EXPECT_TRUE(first->isInited());

    // Kept, not searched again: an inactive object is not found by a search, yet the kept one still answers.
    first->gameObject().SetActive(false);
    // The second radio is active and so could be found, which makes getting the first one back
    // proof that no search took place.
    auto second = AddRadio("second");
    EXPECT_TRUE(Radio::Instance() == first);

    DestroyObjectOf(*first);
    // Destroying the holder does not promote another radio. The next read of Instance() searches
    // and initialises it.
    EXPECT_FALSE(second->isInited());
    EXPECT_TRUE(Radio::Instance() == second);
    EXPECT_TRUE(second->isInited());
}

TEST_F(MonoSingletonTest, RegisteringReplacesTheInstanceAndEachTypeHasItsOwnSlot) {
    auto first = AddRadio("first");
    auto second = AddRadio("second");
    second->Register();
    EXPECT_TRUE(Radio::Instance() == second);
    // Registering again takes the slot back, so the latest call wins whatever the order of
    // creation.
    first->Register();
    EXPECT_TRUE(Radio::Instance() == first);
    EXPECT_THROW(Clock::Instance(), ObjectNotFoundException);
}

TEST_F(MonoSingletonTest, AComponentThatIsNotTheTypeCannotRegister) {
    auto impostor = engine().CreateObject("impostor").AddComponent<Impostor>();
    EXPECT_THROW(impostor->Register(), ObjectNotFoundException);
    // The refused registration must leave the flag unset too, not just throw.
    EXPECT_FALSE(impostor->isInited());
}

TEST_F(MonoSingletonTest, SingletonsRunAtOrderMinus80) { EXPECT_EQ(AddRadio("radio")->ExecutionOrder(), -80); }

}  // namespace
