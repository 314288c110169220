#pragma once
// SaveError: the save folder or a save file could not be read or written (permissions, a full disk, a path
// that is a folder). Bad contents of a save file are not errors: they are reported and answered with defaults.
#include "platform/core/errors.h"

namespace platform {

GRIPLING_DECLARE_ERROR(SaveError, Exception)

}  // namespace platform
