#pragma once
// StoreData: the store's saved record: the selected product's id (-1 when none) and, per product in catalogue
// order, whether the player owns it. Saved as {"idSelectedProduct": 0, "isBoughtProducts": [true, false]}.
#include <vector>

#include "platform/content/reflect.h"

namespace Engine::Store {

struct StoreData {
    int idSelectedProduct = -1;
    std::vector<bool> isBoughtProducts;

    static void Reflect(platform::TypeBuilder<StoreData>& type);
    friend bool operator==(const StoreData&, const StoreData&) = default;
};

}  // namespace Engine::Store
