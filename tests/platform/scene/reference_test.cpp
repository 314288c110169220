// References read as gone once the engine destroys their target, through interfaces too, and never dangle.
#include <gtest/gtest.h>

#include "platform/scene/engine.h"
#include "tests/support/engine_fixture.h"

namespace {

// Has no tie to Component, so a Ref to it must learn of the destruction in some other way than
// through the interface itself.
class ISpeaker {
public:
    virtual ~ISpeaker() = default;
    virtual int Speak() = 0;
};

class Speaker : public platform::Component, public ISpeaker {
public:
    int Speak() override { return 7; }
};

// Implements the interface without being a component, so no engine object decides how long it
// lives.
struct Plain : ISpeaker {
    int Speak() override { return 3; }
};

class ReferenceTest : public gripling::test::EngineTest {};

TEST_F(ReferenceTest, InterfaceReferenceGoesWithItsComponent) {
    auto& object = engine().CreateObject("S");
    platform::Ref<ISpeaker> speaker = object.AddComponent<Speaker>();
    platform::Ref<ISpeaker> copy = speaker;
    EXPECT_EQ(speaker->Speak(), 7);
    EXPECT_TRUE(speaker == copy);
    engine().Destroy(object);
    // Destroy only marks the object; the reference turns null when this frame ends.
    Step();
    EXPECT_TRUE(speaker == nullptr);
    EXPECT_TRUE(speaker.IsGone());
    EXPECT_EQ(speaker.Get(), nullptr);
    // Access through a gone reference throws instead of reaching into released memory.
    EXPECT_THROW(speaker->Speak(), platform::NullReferenceException);
    EXPECT_TRUE(speaker == copy);  // two gone references both read as null
}

TEST_F(ReferenceTest, SharedPlainObjectsAreNeverGoneUnlessNull) {
    platform::Ref<ISpeaker> plain = platform::MakeShared<Plain>();
    EXPECT_FALSE(plain.IsGone());
    EXPECT_EQ(plain->Speak(), 3);
    platform::Ref<ISpeaker> empty;
    EXPECT_TRUE(empty == nullptr);
    // A reference that was never set fails in the same way as one whose target is gone.
    EXPECT_THROW(empty->Speak(), platform::NullReferenceException);
}

TEST_F(ReferenceTest, CrossCastFindsAnotherInterfaceOfTheSameObject) {
    auto& object = engine().CreateObject("S");
    platform::Ref<platform::Component> component = object.AddComponent<Speaker>();
    auto speaker = component.As<ISpeaker>();
    ASSERT_TRUE(speaker);
    EXPECT_EQ(speaker->Speak(), 7);
    // The object is no Transform, so the cast gives null and does not throw.
    EXPECT_TRUE(component.As<platform::Transform>() == nullptr);
}

}  // namespace
