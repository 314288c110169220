/*
 * Connects the scene layer to the content registry through callbacks: two lambdas look a
 * component's type up at each call, and the scene loader is stored in the registration's setup.
 */
#include "platform/content/content_library.h"

#include "platform/content/instantiate.h"
#include "platform/content/registration.h"
#include "platform/content/type_registry.h"
#include "platform/scene/component.h"

namespace platform {

void RegisterContentLibrary(Registration& registration) {
    // The scene layer asks the registry for the names and execution orders of components.
    SetComponentTypeNameProvider([](const Component& component) -> std::string {
        const TypeInfo* type = TypeRegistry::Instance().FindFor(component);
        return type ? type->name : std::string();
    });
    SetComponentOrderProvider([](const Component& component) -> std::optional<int> {
        const TypeInfo* type = TypeRegistry::Instance().FindFor(component);
        // An unregistered type gives no order rather than 0, which would be an order of its own.
        return type ? type->executionOrder : std::nullopt;
    });
    registration.Setup().sceneLoader = LoadSceneFromContent;
}

}  // namespace platform
