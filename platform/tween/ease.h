#pragma once
// Easing curves: how a tween's progress (0 at the start, 1 at the end) maps to the share of the way covered.
// Every curve starts at 0 and ends at exactly 1, so a finished tween lands exactly on its end value.
#include "platform/content/enum_names.h"

namespace platform {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,  // the default: quick start, gentle arrival
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    OutBack,  // overshoots slightly before settling
};

// The share of the way covered at progress `t` (clamped to [0, 1]).
float EvaluateEase(Ease ease, float t);

}  // namespace platform

GRIPLING_ENUM_NAMES(platform::Ease, {platform::Ease::Linear, "Linear"}, {platform::Ease::InSine, "InSine"},
                    {platform::Ease::OutSine, "OutSine"}, {platform::Ease::InOutSine, "InOutSine"},
                    {platform::Ease::InQuad, "InQuad"}, {platform::Ease::OutQuad, "OutQuad"},
                    {platform::Ease::InOutQuad, "InOutQuad"}, {platform::Ease::InCubic, "InCubic"},
                    {platform::Ease::OutCubic, "OutCubic"}, {platform::Ease::InOutCubic, "InOutCubic"},
                    {platform::Ease::OutBack, "OutBack"})
