#pragma once
// The component the fixture scene "Buttons" wires its button to (button and canvas tests load that scene).
#include <string>
#include <vector>

#include "platform/content/type_builder.h"
#include "platform/scene/component.h"

namespace gripling::test {

class ClickCounter : public platform::Component {
public:
    static void Reflect(platform::TypeBuilder<ClickCounter>& type) { type.Operation("Count", &ClickCounter::Count); }
    void Count() { calls.push_back("wired"); }
    std::vector<std::string> calls;

    // Registers the type under the name the fixture uses, before an engine loads the scene.
    static void Register() { platform::RegisterType<ClickCounter>("ClickCounter"); }
};

}  // namespace gripling::test
