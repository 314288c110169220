#pragma once
// Pointer: the primary pointer as the game reads it during a frame: the mouse's first button or, on a touch
// screen, the first finger; in headless runs and tests a scripted pointer (scripted_pointer.h) or a replay.
//
// It reads the engine's pointer feed, sampled once per frame in the frame's first step, so within one frame:
//   - Pressed():  the button is down in this frame's sample and was up in the previous one;
//   - Released(): the button is up in this frame's sample and was down in the previous one;
//   - Held():     the button is down in this frame's sample (true on the frame it was pressed too);
//   - Position(): where the pointer is, in pixels from the lower-left corner (x right, y up, z = 0).
// A tap shorter than a frame still shows as a press in one frame and a release in the next.
// With no engine running, the pointer reads as up at the origin.
#include "platform/core/math.h"

namespace platform {

class Pointer {
public:
    static bool Pressed();
    static bool Held();
    static bool Released();
    static Vector3 Position();
};

}  // namespace platform
