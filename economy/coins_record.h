#pragma once
// Data: the saved coin record. Its registered name, "Engine.Coin.Data", is part of the save file's name on
// players' devices (Engine.Coin.DataCoins.0.json): never change it.
#include "platform/content/reflect.h"

namespace Engine::Coin {

struct Data {
    int totalCoins = 0;

    static void Reflect(platform::TypeBuilder<Data>& type);
};

}  // namespace Engine::Coin
