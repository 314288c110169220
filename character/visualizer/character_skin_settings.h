#pragma once
// CharacterSkinSettings: one look of the creature, a data asset: an optional head template (empty keeps the
// default head) and the materials of the ropes, the limbs and the body.
//
// Content (data/skins/<Name>.json):
//   {"type": "CharacterSkinSettings", "_headTemplate": {"template": "FrogHead"},
//    "_rope": {"asset": "FrogRope"}, "_leg": {"asset": "FrogLimb"}, "_body": {"asset": "FrogBody"}}
#include "platform/content/data_asset.h"
#include "platform/content/prefab.h"
#include "platform/content/reflect.h"
#include "platform/render/material.h"
#include "platform/scene/game_object.h"

namespace Main::Control::VisualizerFolder {

class CharacterSkinSettings : public platform::DataAsset {
public:
    // What the editor calls a new asset of this kind, and where its menu lists it.
    static constexpr const char* kMenuPath = "Character/SkinSettings";
    static constexpr const char* kDefaultName = "new CharacterSkinSettings";

    static void Reflect(platform::TypeBuilder<CharacterSkinSettings>& type);

    const platform::Prefab<platform::GameObject>& HeadTemplate() const { return _headTemplate; }
    const platform::Ref<platform::Material>& Rope() const { return _rope; }
    const platform::Ref<platform::Material>& Leg() const { return _leg; }
    const platform::Ref<platform::Material>& Body() const { return _body; }

private:
    platform::Prefab<platform::GameObject> _headTemplate;
    platform::Ref<platform::Material> _rope;
    platform::Ref<platform::Material> _leg;
    platform::Ref<platform::Material> _body;
};

}  // namespace Main::Control::VisualizerFolder
