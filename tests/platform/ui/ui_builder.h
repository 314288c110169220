#pragma once
// Small helpers that build UI trees in code for the UI tests.
#include <string>

#include "platform/scene/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic_raycaster.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace gripling::test {

// A canvas with a ray caster. On the default 540 x 960 screen one canvas unit is half a pixel.
platform::Canvas& MakeCanvas(platform::Engine& engine, const std::string& name = "Canvas", int sortingOrder = 0);

// A child with a RectTransform anchored at the parent's lower-left corner, pivot there too: `x`, `y`, `width`
// and `height` are its rectangle in the parent's units from that corner.
platform::RectTransform& MakeRect(platform::Engine& engine, platform::GameObject& parent, const std::string& name,
                                  float x, float y, float width, float height);

// The same with an Image.
platform::Image& MakeImage(platform::Engine& engine, platform::GameObject& parent, const std::string& name, float x,
                           float y, float width, float height);

}  // namespace gripling::test
