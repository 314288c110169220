#include "character/char_rigidbody.h"

