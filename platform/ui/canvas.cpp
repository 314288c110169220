/*
 * Derives the canvas's scale and its size in canvas units from the current screen each time they
 * are asked for, so a resized screen needs no notification. The canvas is registered with the UI
 * system between OnEnable and OnDisable, provided that system exists.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/content/type_builder.h"
#include "platform/core/screen.h"
#include "platform/scene/transform.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_walk.h"

namespace platform {

float Canvas::scaleFactor() const {
    // Blend the width and height ratios geometrically, so a canvas of the reference shape scales exactly and
    // halfway between two shapes is their geometric mean.
    constexpr float kSmallest = 1e-6f;
    // Raising the reference side to at least 1 avoids dividing by zero, and the floor on the ratio
    // keeps log2 finite when the screen has no width.
    const float widthRatio = std::max(kSmallest, static_cast<float>(Screen::Width()) / std::max(1.0f, referenceResolution.x));
    const float heightRatio =
        std::max(kSmallest, static_cast<float>(Screen::Height()) / std::max(1.0f, referenceResolution.y));
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // With a 1080 x 1920 reference on a 2160 x 1920 screen the ratios are 2 and 1, their logs 1
    // and 0; a match of 0.5 blends them to 0.5, giving a scale of about 1.414.
    const float blended = std::log2(widthRatio) * (1.0f - match) + std::log2(heightRatio) * match;
    return std::max(kSmallest, std::exp2(blended));
}

Vector2 Canvas::size() const {
    const float scale = scaleFactor();
    return Vector2(static_cast<float>(std::max(0, Screen::Width())) / scale,
                   static_cast<float>(std::max(0, Screen::Height())) / scale);
}

bool Canvas::isRootCanvas() const {
    for (const Transform* at = transform().parent(); at; at = at->parent())
        if (ui_detail::CanvasOf(at->gameObject())) return false;
    return true;
}

void Canvas::OnEnable() {
    if (UiSystem* ui = UiSystem::Find()) ui->AddCanvas(*this);
}

void Canvas::OnDisable() {
    if (UiSystem* ui = UiSystem::Find()) ui->RemoveCanvas(*this);
}

void Canvas::Reflect(TypeBuilder<Canvas>& type) {
    type.Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("sortingOrder", &Canvas::sortingOrder);
}

}  // namespace platform

