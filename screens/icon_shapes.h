#pragma once
// IconShapes: the screens' icons, drawn by the program itself as anti-aliased white shapes on a transparent
// square (tinted when drawn), made once per run on first use. Each is a union and difference of a few distance
// shapes (circles, capsules, boxes, arcs, polygons) in a square from -1 to 1, y up.
#include <memory>

#include "platform/content/enum_names.h"
#include "platform/render/draw_2d.h"

namespace Main::UI {

enum class IconShape {
    Disc,        // a full disc (round corners of RoundedImage)
    Gear,        // settings
    SoundOn,     // a speaker with two waves
    SoundOff,    // a speaker with a cross
    VibrateOn,   // a phone with waves on both sides
    VibrateOff,  // a phone struck through
    Restart,     // a round arrow
    Play,        // a triangle pointing right (next, play)
    Check,
    Star,
    Coin,
    Cross,
    Lock,
    Bag,         // the store
};

class IconShapes {
public:
    IconShapes() = delete;

    // Side of every icon image in pixels.
    static constexpr int kSize = 128;

    // The icon's image; an unknown value gives an empty (transparent) one.
    static const std::shared_ptr<platform::Texture>& Texture(IconShape shape);
    // The icon's coverage at a point of its square (-1 to 1, y up), 0 outside to 1 inside, for a pixel of
    // `pixelSize` units: what the image holds, exposed so the shapes can be checked without a GPU.
    static float Coverage(IconShape shape, float x, float y, float pixelSize);
};

}  // namespace Main::UI

GRIPLING_ENUM_NAMES(Main::UI::IconShape, {Main::UI::IconShape::Disc, "Disc"}, {Main::UI::IconShape::Gear, "Gear"},
                    {Main::UI::IconShape::SoundOn, "SoundOn"}, {Main::UI::IconShape::SoundOff, "SoundOff"},
                    {Main::UI::IconShape::VibrateOn, "VibrateOn"}, {Main::UI::IconShape::VibrateOff, "VibrateOff"},
                    {Main::UI::IconShape::Restart, "Restart"}, {Main::UI::IconShape::Play, "Play"},
                    {Main::UI::IconShape::Check, "Check"}, {Main::UI::IconShape::Star, "Star"},
                    {Main::UI::IconShape::Coin, "Coin"}, {Main::UI::IconShape::Cross, "Cross"},
                    {Main::UI::IconShape::Lock, "Lock"}, {Main::UI::IconShape::Bag, "Bag"})
