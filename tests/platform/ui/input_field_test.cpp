// The text field through the engine: a tap gives it the focus, typing edits it, enter ends the edit, and a
// press elsewhere takes the focus away.
#include <gtest/gtest.h>

#include "platform/device/text_input.h"
#include "platform/input/scripted_pointer.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "tests/platform/ui/ui_builder.h"
#include "tests/support/engine_fixture.h"

namespace {

using platform::TextInput;
using platform::Vector2;

// The field covers pixels (100..300, 100..150) of the 540 x 960 screen (y up).
constexpr Vector2 kOnField{200, 125};
constexpr Vector2 kElsewhere{400, 700};

class InputFieldTest : public gripling::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        StartEngine();
        pointer = &platform::UseScriptedPointer();
        platform::Canvas& canvas = gripling::test::MakeCanvas(engine());
        platform::GameObject& object = gripling::test::MakeImage(engine(), canvas.gameObject(), "Field", 200, 200, 400,
                                                                 100).gameObject();
        object.SetActive(false);
        object.AddComponent<platform::Button>();
        field = object.AddComponent<platform::InputField>().Get();
        label = gripling::test::MakeRect(engine(), object, "Label", 0, 0, 400, 100).gameObject()
                    .AddComponent<platform::Text>().Get();
        field->textComponent = platform::Ref<platform::Text>(label);
        field->placeholder = "Name...";
        field->onEndEdit.AddListener([this] { ++ended; });
        object.SetActive(true);
        Step();
    }
    void Tap(Vector2 at) {
        pointer->Tap(at);
        Step(3);
    }

    platform::ScriptedPointer* pointer = nullptr;
    platform::InputField* field = nullptr;
    platform::Text* label = nullptr;
    int ended = 0;
};

TEST_F(InputFieldTest, ATapFocusesTypingEditsAndEnterEndsTheEdit) {
    EXPECT_EQ(label->text(), "Name...");
    TextInput::Get().Type("typed before");  // nobody had the focus: dropped when the field takes it
    Tap(kOnField);
    ASSERT_TRUE(field->isFocused());
    EXPECT_EQ(label->text(), "|");
    TextInput::Get().Type("Héllo");
    TextInput::Get().Erase();  // the last character, "o"
    TextInput::Get().Type("!\x07");  // a control character never reaches the text
    Step();
    EXPECT_EQ(field->text(), "Héll!");
    EXPECT_EQ(label->text(), "Héll!|");
    TextInput::Get().Erase();
    TextInput::Get().Erase();
    TextInput::Get().Submit();
    TextInput::Get().Type("after the end");
    Step();
    EXPECT_EQ(field->text(), "Hél");
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(label->text(), "Hél");
    Tap(kOnField);
    TextInput::Get().Erase();
    TextInput::Get().Erase();  // "é" is two bytes, one character
    Step();
    EXPECT_EQ(field->text(), "H");
}

TEST_F(InputFieldTest, APressElsewhereTakesTheFocusAwayAndTheLimitHolds) {
    field->characterLimit = 3;
    Tap(kOnField);
    TextInput::Get().Type("abcdef");
    Step();
    EXPECT_EQ(field->text(), "abc");
    Tap(kElsewhere);
    EXPECT_FALSE(field->isFocused());
    TextInput::Get().Erase();
    Step();
    EXPECT_EQ(field->text(), "abc");  // typing without the focus changes nothing
    EXPECT_EQ(ended, 0);               // losing the focus is not the end of an edit by enter
    field->SetText("");
    EXPECT_EQ(label->text(), "Name...");
}

}  // namespace
