#pragma once
// CrumblingBox: a crumbling object under its own name (what a loot box breaks into); same fields and defaults.
#include "level_objects/crumbling_object.h"

namespace ControllerFolder::ItemFolder {

class CrumblingBox : public CrumblingObject {
public:
    static void Reflect(platform::TypeBuilder<CrumblingBox>& type);
};

}  // namespace ControllerFolder::ItemFolder
