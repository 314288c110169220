#pragma once
// CharacterControllerBinding: gives a creature a player's controller in scenes without a level (the sandbox,
// tests). When it wakes it makes a Controller for the creature's mover and registers it as the single
// IController; while enabled the controller listens to the input hub's begin-drag, drag, end-drag and click
// notifications. A level does the same for its own creature.
//
// Content: {"type": "CharacterControllerBinding", "_characterRoot": {"id": "creature"}}
#include "character/character_root.h"
#include "character/controller.h"
#include "platform/content/reflect.h"
#include "platform/scene/component.h"

namespace Main::Control {

class CharacterControllerBinding : public platform::Component {
public:
    static void Reflect(platform::TypeBuilder<CharacterControllerBinding>& type);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    const platform::Ref<Controller>& controller() const { return m_Controller; }

private:
    platform::Ref<CharacterRoot> _characterRoot;
    platform::Ref<Controller> m_Controller;
};

}  // namespace Main::Control
