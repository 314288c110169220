/*
 * Puts a factory into the registration's setup that makes a PointerRecorder and ignores the engine
 * it is given.
 */
#include "platform/input/pointer_input_library.h"

#include "platform/content/registration.h"
#include "platform/input/pointer_recorder.h"

namespace platform {

void RegisterPointerInputLibrary(Registration& registration) {
    registration.Setup().pointerRecorder = [](Engine&) { return std::make_unique<PointerRecorder>(); };
}

}  // namespace platform
