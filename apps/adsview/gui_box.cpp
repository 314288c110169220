/*
 * Draws the box through the drawer that GUIView::OnGUI sets for the pass.
 */
#include "apps/adsview/gui_box.h"

#include "platform/content/type_registry.h"

namespace apps::adsview {

void GUIBox::Draw() { drawer().Box(_rect, _content); }

}  // namespace apps::adsview

