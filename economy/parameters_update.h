#pragma once
// ParametersUpdate: what every change of the balance announces.
#include "economy/operation_type.h"

namespace Engine::Coin {

struct ParametersUpdate {
    int total = 0;   // the balance after the change
    int amount = 0;  // the size of the change, always positive
    OperationType operation = OperationType::Add;
};

}  // namespace Engine::Coin
