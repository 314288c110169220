#pragma once
// Button: a UI element that runs its click handlers when tapped. A tap is a press over the button followed by
// a release over the same button, the button being the front-most element under the pointer (or its
// parent's, for a label inside it) both times; pressing elsewhere and sliding onto it is no click. Handlers
// are the designer-wired calls of onClick followed by listeners added from code (onClick.AddListener).
// While pressed and under the pointer it shows its pressed look: its target graphic is tinted with
// pressedColor (normalColor otherwise, disabledColor when not interactable).
// A click plays clickSound, or the content's default click (the sound "SoundUiClick") when none is set.
#include "platform/audio/sound.h"
#include "platform/content/wired_event.h"
#include "platform/core/ref.h"
#include "platform/ui/graphic.h"

namespace platform {

class Button : public Component {
public:
    WiredEvent onClick;
    // The graphic that shows the button's look; when none is set, the graphic on the button's object.
    Ref<Graphic> targetGraphic;
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    // {"asset": "SoundName"}; null plays the default click.
    Ref<Sound> clickSound;

    static constexpr const char* kDefaultClickSound = "SoundUiClick";

    bool interactable() const { return m_Interactable; }
    void SetInteractable(bool interactable);
    // Interactable, enabled and active: it takes presses.
    bool IsInteractable() const;

    // Runs the click handlers now, as a tap on the button does (nothing when not interactable).
    void Click();

    bool isPressed() const { return m_Pressed; }
    // The UI system only: the pointer pressed the button and is (or is no longer) over it.
    void SetPressed(bool pressed);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Button>& type);

private:
    void ApplyLook();
    Ref<Graphic> LookGraphic() const;

    bool m_Interactable = true;
    bool m_Pressed = false;
};

}  // namespace platform
