#include "character/char_rigidbody.h"

GRIPLING_REFLECT(Main::Control::CharRigidbody, "CharRigidbody")
