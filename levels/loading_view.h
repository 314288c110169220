#pragma once
// LoadingView: the component of the first scene; on its first frame it hands over to the main scene.
//
// Content (content/scenes/Loading.json): {"type": "LoadingView"}
#include "platform/content/reflect.h"
#include "platform/scene/component.h"

namespace loading {

class LoadingView : public platform::Component {
public:
    static void Reflect(platform::TypeBuilder<LoadingView>&) {}
    void Start() override;
};

}  // namespace loading
