#pragma once
// Product: the data asset face of a product; a store's catalogue lists Products. ProductSO is the game's.
#include "economy/store/i_product.h"
#include "platform/content/data_asset.h"

namespace Engine::Store {

class Product : public platform::DataAsset, public virtual IProduct {
public:
    void Initialize(platform::Ref<IStore> store, int id) override = 0;
    bool AllowReward() override = 0;
    bool Reward() override = 0;
    bool Selected() override = 0;
    bool AllowSelect() override = 0;
    bool Deselect() override = 0;
    bool UpdateState() override = 0;
};

}  // namespace Engine::Store
