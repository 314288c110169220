#pragma once
// MoveType: how a platform moves once started. Stored as a 32-bit integer (content may also use the names).
#include <cstdint>

#include "platform/content/enum_names.h"

namespace Main::Control {

enum class MoveType : std::int32_t {
    None = 0,           // to the move point once and stay
    Yoyo = 1,           // to the move point and back once
    YoyoEndlessly = 2,  // to the move point and back, without end
};

// The tween loop count of a move type: one leg, two legs, or without end (-1).
int LoopCount(MoveType moveType);

}  // namespace Main::Control

GRIPLING_ENUM_NAMES(Main::Control::MoveType, {Main::Control::MoveType::None, "None"},
                    {Main::Control::MoveType::Yoyo, "Yoyo"},
                    {Main::Control::MoveType::YoyoEndlessly, "YoyoEndlessly"})
