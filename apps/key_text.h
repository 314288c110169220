#pragma once
// App keys are secrets: logs show only a short head of a key and its length ("Entr…(17 characters)").
#include <string>
#include <string_view>

namespace apps {

std::string MaskedKey(std::string_view key);

}  // namespace apps
