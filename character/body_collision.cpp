#include "character/body_collision.h"

GRIPLING_REFLECT(Main::Control::BodyCollision, "BodyCollision")
