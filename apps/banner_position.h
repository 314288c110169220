#pragma once
namespace apps {

// Where a banner goes.
enum class BannerPosition { TOP = 1, BOTTOM = 2 };

}  // namespace apps
