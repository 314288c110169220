#pragma once
// LegVisual: the objects that make up a limb's looks, switched off and on together (from wired scene events).
#include <vector>

#include "platform/content/reflect.h"
#include "platform/scene/component.h"

namespace Main::Control {

class LegVisual : public platform::Component {
public:
    static void Reflect(platform::TypeBuilder<LegVisual>& type);

    void Disable();
    void Enabled();

private:
    std::vector<platform::Ref<platform::GameObject>> _objects;
};

}  // namespace Main::Control
