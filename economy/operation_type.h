#pragma once

namespace Engine::Coin {

// Which way the balance changed.
enum class OperationType : int {
    Add = 0,
    Minus = 1,
};

}  // namespace Engine::Coin
