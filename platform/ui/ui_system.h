#pragma once
// UiSystem: the engine system of the UI canvases. Each frame:
//  1. Right after the pointer is sampled (frame step 1): lays out every canvas, so the frame's callbacks see
//     the rectangles as they are drawn.
//  2. After the per-frame callbacks and routines (step 7): hands the pointer to buttons. A press over a button
//     (the front-most element under the pointer across every canvas with a ray caster, higher sortingOrder
//     first) marks it pressed; a release over the same button clicks it. Handlers run here, guarded like any
//     callback (a failing handler is logged and the frame goes on). Coming after the per-frame callbacks, a
//     handler that hides its panel does so after the game's input hub has seen the release land on the UI.
//  3. When the frame draws (step 9, before the immediate-mode GUI): lays out again and records every root
//     canvas's drawing with Draw2D, in sortingOrder.
// Layout and the ray caster are pure geometry, so all of this runs headless too.
#include <vector>

#include "platform/core/ref.h"
#include "platform/device/backend.h"
#include "platform/render/draw_2d.h"
#include "platform/scene/engine_systems.h"
#include "platform/ui/graphic_raycaster.h"

namespace platform {

class Canvas;
class Button;

class UiSystem final : public IUiSystem {
public:
    // The current engine's UI system (an invalid-operation error without an engine).
    static UiSystem& Current();
    // The current engine's UI system, or null when no engine runs.
    static UiSystem* Find();

    void LayoutCanvases() override;
    void HandlePointer() override;
    void RecordCanvases() override;

    // Canvases and ray casters join while enabled.
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    void AddRaycaster(GraphicRaycaster& raycaster);
    void RemoveRaycaster(GraphicRaycaster& raycaster);

    // The elements under a screen point over every canvas with a ray caster, front-most first.
    std::vector<UiRaycastResult> RaycastAll(Vector2 screenPoint) const;
    // The button that a press at `screenPoint` would reach, or gone.
    Ref<Button> ButtonUnder(Vector2 screenPoint) const;
    // Enabled root canvases in drawing order.
    std::vector<Canvas*> RootCanvases() const;

    // Records the drawing of one canvas (Draw2D).
    static void DrawCanvas(Canvas& canvas);

private:

    std::vector<Ref<Canvas>> m_Canvases;
    std::vector<Ref<GraphicRaycaster>> m_Raycasters;
    Ref<Button> m_PressedButton;
};

}  // namespace platform
