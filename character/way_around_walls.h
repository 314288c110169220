#pragma once
// FindWayAroundWalls: a way for a sphere across the play plane (x, y; z stays as at `from`) from `from` to `to`
// when the straight one meets a wall. A search on a square grid of `spacing` over the box around both points
// grown by `reach` on every side, then pulled tight: the result is the few points to pass, `to` last, and
// every straight stretch between them (from `from` on) is one the questions call clear. Empty when `to` cannot
// be reached inside that box. The caller answers both questions for its own sphere and walls.
#include <functional>
#include <vector>

#include "platform/core/math.h"

namespace Main::Control {

struct WayQuestions {
    // The sphere placed here touches no wall.
    std::function<bool(const platform::Vector3&)> isFree;
    // The sphere goes straight from the first point to the second without entering a wall.
    std::function<bool(const platform::Vector3&, const platform::Vector3&)> isClear;
};

std::vector<platform::Vector3> FindWayAroundWalls(const platform::Vector3& from, const platform::Vector3& to,
                                                  const WayQuestions& questions, float spacing, float reach);

}  // namespace Main::Control
