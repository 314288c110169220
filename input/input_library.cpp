/*
 * Makes the input system component available to content under the type name "InputSystem".
 */
#include "input/input_library.h"

#include "input/input_system.h"
#include "platform/content/registration.h"

namespace gripling {

void RegisterInputLibrary(platform::Registration& registration) {
    registration.Type<Input::InputSystem>("InputSystem");
}

}  // namespace gripling
