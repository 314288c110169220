/*
 * Makes the UI known to the engine: it registers the component and value types under their content
 * names and installs the factory for the UI system.
 */
#include "platform/ui/ui_library.h"

#include "platform/content/registration.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/graphic_raycaster.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/horizontal_or_vertical_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

namespace platform {

void RegisterUiLibrary(Registration& registration) {
    registration.Type<Button>("Button");
    registration.Type<Canvas>("Canvas");
    registration.Type<Graphic>("Graphic");
    registration.Type<GraphicRaycaster>("GraphicRaycaster");
    registration.Type<GridLayoutGroup>("GridLayoutGroup");
    registration.Type<HorizontalOrVerticalLayoutGroup>("HorizontalOrVerticalLayoutGroup");
    registration.Type<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    registration.Type<VerticalLayoutGroup>("VerticalLayoutGroup");
    registration.Type<Image>("Image");
    registration.Type<InputField>("InputField");
    // Not a component but the plain struct that LayoutGroup's padding field is made of.
    registration.Type<RectOffset>("RectOffset");
    // Registered although it is abstract and cannot be created by itself, as ArrangeChildren is
    // pure virtual.
    registration.Type<LayoutGroup>("LayoutGroup");
    registration.Type<RectTransform>("RectTransform");
    registration.Type<Text>("Text");
    // Stores a factory, not an instance: each call makes a fresh UiSystem and passes its ownership
    // to the caller. UiSystem::Find later casts the engine's ui system back to this type.
    registration.Setup().ui = [](Engine&) { return std::make_unique<UiSystem>(); };
}

}  // namespace platform
