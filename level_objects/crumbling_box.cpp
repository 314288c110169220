/*
 * Registers the type with the fields of CrumblingObject and none of its own.
 */
#include "level_objects/crumbling_box.h"

#include "platform/content/type_builder.h"

namespace ControllerFolder::ItemFolder {

void CrumblingBox::Reflect(platform::TypeBuilder<CrumblingBox>& type) { type.Base<CrumblingObject>(); }

}  // namespace ControllerFolder::ItemFolder
