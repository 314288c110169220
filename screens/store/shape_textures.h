#pragma once
// The store screens' shapes as small white textures, tinted when drawn (Draw2D::Image): a shaded disc (lit from
// the upper left, for round parts of a creature), rings of a given thickness, and a triangle pointing up. Made
// once per run, on first use; edges are anti-aliased by coverage. (The plain disc is the screens' icon Disc.)
#include <memory>

#include "platform/render/draw_2d.h"

namespace Main::store::shapes {

const std::shared_ptr<platform::Texture>& ShadedDisc();
// A ring whose hole's radius is `innerFraction` of its outer radius (0: a disc); kept to steps of 1/32.
const std::shared_ptr<platform::Texture>& Ring(float innerFraction);
const std::shared_ptr<platform::Texture>& Triangle();

}  // namespace Main::store::shapes
