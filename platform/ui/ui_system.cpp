/*
 * Keeps the lists of enabled canvases and ray casters and drives layout, pointer input and drawing
 * from them. Both lists hold Refs in the order of enabling, which settles ties between equal
 * sorting orders. A press is remembered in m_PressedButton across calls of HandlePointer until the
 * pointer is released or a new press replaces it. Drawing lays out first, then walks each root
 * canvas and hands every enabled graphic its rectangle in pixels.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>

#include "platform/core/errors.h"
#include "platform/scene/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_rebuilder.h"
#include "platform/ui/ui_walk.h"

namespace platform {
namespace {

template <class T>
void Remove(std::vector<Ref<T>>& list, const T& item) {
    // Entries whose object is gone are swept out too, on every add and remove.
    std::erase_if(list, [&](const Ref<T>& entry) { return entry.IsGone() || entry.Get() == &item; });
}

}  // namespace

UiSystem& UiSystem::Current() {
    auto* system = Find();
    if (!system) throw InvalidOperationException("The engine has no UI system.");
    return *system;
}

UiSystem* UiSystem::Find() {
    // The cast also gives null when the slot is empty or holds another kind of UI system.
    return Engine::HasCurrent() ? dynamic_cast<UiSystem*>(Engine::Current().Systems().ui.get()) : nullptr;
}

void UiSystem::AddCanvas(Canvas& canvas) {
    // Removing first prevents a duplicate and moves a canvas that is enabled again to the end, so
    // it counts as the latest.
    RemoveCanvas(canvas);
    m_Canvases.emplace_back(&canvas);
}
void UiSystem::RemoveCanvas(Canvas& canvas) { Remove(m_Canvases, canvas); }
void UiSystem::AddRaycaster(GraphicRaycaster& raycaster) {
    RemoveRaycaster(raycaster);
    m_Raycasters.emplace_back(&raycaster);
}
void UiSystem::RemoveRaycaster(GraphicRaycaster& raycaster) { Remove(m_Raycasters, raycaster); }

std::vector<Canvas*> UiSystem::RootCanvases() const {
    std::vector<Canvas*> roots;
    for (const Ref<Canvas>& canvas : m_Canvases)
        if (Canvas* live = canvas.Get(); live && live->IsActiveAndEnabled() && live->isRootCanvas())
            roots.push_back(live);
    // Higher sorting orders draw later (on top); equal ones in the order they were enabled.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return roots;
}

std::vector<UiRaycastResult> UiSystem::RaycastAll(Vector2 screenPoint) const {
    std::vector<const GraphicRaycaster*> casters;
    for (const Ref<GraphicRaycaster>& raycaster : m_Raycasters)
        if (const GraphicRaycaster* live = raycaster.Get(); live && live->IsActiveAndEnabled()) casters.push_back(live);
    // The canvas drawn last is in front: higher sorting order first, and of equal ones the later enabled.
    std::reverse(casters.begin(), casters.end());
    // The sort is stable, so the reversal above decides ties. Enabled as A (order 1), B (0), C
    // (0), the casters become C, B, A and then A, C, B.
    std::stable_sort(casters.begin(), casters.end(), [](const GraphicRaycaster* a, const GraphicRaycaster* b) {
        return a->sortingOrder() > b->sortingOrder();
    });
    std::vector<UiRaycastResult> results;
    for (const GraphicRaycaster* caster : casters) caster->Raycast(screenPoint, results);
    return results;
}

Ref<Button> UiSystem::ButtonUnder(Vector2 screenPoint) const {
    const std::vector<UiRaycastResult> results = RaycastAll(screenPoint);
    if (results.empty()) return {};
    // The front-most element takes the press: its own button or its nearest parent's (a label in a button).
    GameObject* front = results.front().gameObject.Get();
    return front ? front->GetComponentInParent<Button>() : Ref<Button>();
}

void UiSystem::LayoutCanvases() {
    for (Canvas* canvas : RootCanvases()) LayoutRebuilder::LayoutCanvas(*canvas);
}

void UiSystem::HandlePointer() {
    const PointerFeed& feed = PointerFeed::Get();
    const Vector2 position = feed.Current().position;
    if (feed.PressedThisFrame()) {
        // A button still held from an earlier press is let go without a click.
        if (Button* previous = m_PressedButton.Get()) previous->SetPressed(false);
        m_PressedButton.Reset();
        Ref<Button> pressed = ButtonUnder(position);
        if (pressed && pressed->IsInteractable()) {
            pressed->SetPressed(true);
            m_PressedButton = pressed;
        }
        // The release is dealt with in a later call.
        return;
    }
    Button* pressed = m_PressedButton.Get();
    if (!pressed) return;
    const bool over = ButtonUnder(position).Get() == pressed;
    if (feed.Current().primaryDown) {
        // Sliding off the button only shows it as not pressed; it stays remembered, so sliding
        // back presses it again.
        pressed->SetPressed(over);
        return;
    }
    // Released: a click when it ends over the button that took the press.
    pressed->SetPressed(false);
    // Forgotten before the handler runs, so the press is over whatever the handler does.
    // Interactability is checked again because it may have changed since the press.
    m_PressedButton.Reset();
    if (over && pressed->IsInteractable())
        Engine::Current().GuardedCall(*pressed, "onClick", [pressed] { pressed->Click(); });
}

void UiSystem::RecordCanvases() {
    // Callbacks and click handlers may have changed the tree since the frame's first layout.
    LayoutCanvases();
    for (Canvas* canvas : RootCanvases()) DrawCanvas(*canvas);
}

void UiSystem::DrawCanvas(Canvas& canvas) {
    const UiDrawContext context(canvas.scaleFactor());
    auto draw = [&context](GameObject& object, const UiPlacement& placement) {
        const Rect pixels = ToPixels(placement.CanvasRect(), context.scaleFactor());
        ui_detail::ForEachEnabled<Graphic, ui_detail::UiPart::Graphic>(
            object, [&](const Graphic& graphic) { graphic.Draw(pixels, context); });
        return true;
    };
    // Parents are visited before their children, so children are drawn on top.
    ui_detail::WalkUi(canvas.gameObject(), ui_detail::RootCanvasPlacement(canvas), draw);
}

}  // namespace platform
