#include "character/body_collision.h"

