#pragma once
// MonoInjector: the scene component that, when it wakes, asks every service object listed in m_Dependencies
// (scene components and data assets, set in content) to register itself in the DIContainer. Entries that do not
// implement IDependency are skipped; later entries overwrite single slots filled by earlier ones.
//
//   {"type": "MonoInjector", "m_Dependencies": [{"id": "gameManager"}, {"asset": "CoinsData"}]}
//
// It wakes at execution order -90: after the state manager (-200), which must exist before anything asks it for
// a state, and before the singletons (-80) and ordinary components (0), which read the container when they wake
// or are enabled and so must find their services already registered.
#include <vector>

#include "platform/content/reflect.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"
#include "platform/scene/component.h"

namespace Main::DI {

class MonoInjector : public platform::Component {
public:
    static constexpr int kExecutionOrder = -90;

    int ExecutionOrder() const override { return kExecutionOrder; }
    void Awake() override;

    static void Reflect(platform::TypeBuilder<MonoInjector>& type);

private:
    std::vector<platform::Ref<platform::Object>> m_Dependencies;
};

}  // namespace Main::DI
