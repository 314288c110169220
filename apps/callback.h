#pragma once
// A callback of the ads layer: no arguments, no result. An empty one is "none".
#include <functional>

namespace apps {

using Callback = std::function<void()>;

}  // namespace apps
