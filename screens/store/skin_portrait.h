#pragma once
// SkinPortrait: a creature in a skin, drawn flat on a tile: the body, the four limbs on their ropes and the head,
// in the skin's colours. The head's parts are read from the skin's head template (or `_defaultHead` for a skin
// without one) and drawn as seen from the front: spheres as shaded ellipses, cubes and cylinders as boxes,
// capsules as rounded bars, cones as triangles, each turned by its rotation about the view axis, farther parts
// first (a part level with the skull but centred inside its outline goes behind it). A part without a material
// wears the body's colour, as the creature's default skull does.
//
// Content: {"type": "SkinPortrait", "_skin": {"asset": "SkinEmber"}, "_defaultHead": {"template": "PortraitHead"}}
// The store's tiles set the skin from their product (SetSkin). The drawing fills the element's rectangle as
// far as its shape allows, centred; the graphic's colour tints it (white: as the skin is).
#include <vector>

#include "character/visualizer/character_skin_settings.h"
#include "platform/content/prefab.h"
#include "platform/content/reflect.h"
#include "platform/scene/game_object.h"
#include "platform/ui/graphic.h"

namespace Main::store {

class SkinPortrait : public platform::Graphic {
public:
    // One flat part of the drawing, in creature units (y up, the body's centre at the origin).
    struct Shape {
        enum class Kind { Ellipse, Box, Capsule, Triangle };
        Kind kind = Kind::Ellipse;
        platform::Vector2 centre{0, 0};
        platform::Vector2 size{1, 1};
        float rotationDegrees = 0;  // about the view axis, counterclockwise
        float depth = 0;            // distance from the viewer's side: larger is drawn first
        platform::Color color;
    };

    // Reads the skin's parts; a gone skin draws nothing.
    void SetSkin(const platform::Ref<Control::VisualizerFolder::CharacterSkinSettings>& skin);
    const platform::Ref<Control::VisualizerFolder::CharacterSkinSettings>& skin() const { return _skin; }
    // The parts in drawing order.
    const std::vector<Shape>& shapes() const { return m_Shapes; }

    void Awake() override;
    void Draw(const platform::Rect& pixels, const platform::UiDrawContext& context) const override;

    static void Reflect(platform::TypeBuilder<SkinPortrait>& type);

private:
    void AddHead(const platform::Prefab<platform::GameObject>& head, const platform::Color& bodyColor);
    void TuckBehindSkull(std::size_t headStart);

    platform::Ref<Control::VisualizerFolder::CharacterSkinSettings> _skin;
    platform::Prefab<platform::GameObject> _defaultHead;

    std::vector<Shape> m_Shapes;
    platform::Vector2 m_Min{0, 0}, m_Max{0, 0};  // the drawing's bounds
};

}  // namespace Main::store
