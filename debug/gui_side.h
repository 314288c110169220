#pragma once

namespace Engine::ScreenDebug {

// The screen edge a debug text line sits against.
enum class GUISide { Left = 0, Right = 1 };

}  // namespace Engine::ScreenDebug
