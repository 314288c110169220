#pragma once
// StartGame: a button's way to start the level: MakeStarted() on the container's IMakeStarted.
//
// Content: a Button's "onClick": [{"target": {"id": "startGame"}, "operation": "MakeStarted"}]
#include "platform/content/reflect.h"
#include "platform/scene/component.h"

namespace Examples {

class StartGame : public platform::Component {
public:
    static void Reflect(platform::TypeBuilder<StartGame>& type);
    void MakeStarted();
};

}  // namespace Examples
