#pragma once
// IController: the player's controller as the rest of the game sees it: the four input notifications, and
// Fail(), which silences it for good (the game manager calls it on a win).
#include "input/input_notifications.h"

namespace Main::Control {

class IController : public Input::IBeginDrag, public Input::IDrag, public Input::IEndDrag, public Input::IClick {
public:
    virtual void Fail() = 0;
};

}  // namespace Main::Control
