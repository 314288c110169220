/*
 * Creates scene objects for a canvas, a rectangle or an image and returns a reference to the
 * component just added. Images are built on top of the rectangle helper, so both are placed by the
 * same rule.
 */
#include "tests/platform/ui/ui_builder.h"

#include "platform/scene/transform.h"

namespace gripling::test {

platform::Canvas& MakeCanvas(platform::Engine& engine, const std::string& name, int sortingOrder) {
    platform::GameObject& object = engine.CreateObject(name);
    auto canvas = object.AddComponent<platform::Canvas>();
    canvas->sortingOrder = sortingOrder;
    object.AddComponent<platform::GraphicRaycaster>();
    return *canvas;
}

platform::RectTransform& MakeRect(platform::Engine& engine, platform::GameObject& parent, const std::string& name,
                                  float x, float y, float width, float height) {
    platform::GameObject& object = engine.CreateObject(name, &parent.transform());
    auto rect = object.AddComponent<platform::RectTransform>();
    // With both anchors on one point the span between them is zero, so sizeDelta is the full size,
    // and the zero pivot makes anchoredPosition the lower-left corner.
    rect->anchorMin = rect->anchorMax = rect->pivot = platform::Vector2(0.0f);
    rect->anchoredPosition = {x, y};
    rect->sizeDelta = {width, height};
    return *rect;
}

platform::Image& MakeImage(platform::Engine& engine, platform::GameObject& parent, const std::string& name, float x,
                           float y, float width, float height) {
    platform::RectTransform& rect = MakeRect(engine, parent, name, x, y, width, height);
    return *rect.gameObject().AddComponent<platform::Image>();
}

}  // namespace gripling::test
