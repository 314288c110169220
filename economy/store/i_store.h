#pragma once
// IStore: a store of products, each owned or locked, at most one selected. Stores are registered in the
// container's list (DIContainer::Register<IStore>); the store screens take the first live one.
//
// Ids are indices into the catalogue. Select and GetProduct answer a bad id with an error line and false or
// null; buying and rewarding throw an out-of-range error for it; GetProductState throws too.
#include "economy/store/i_product.h"
#include "economy/store/product_statue.h"
#include "platform/core/ref.h"

namespace Engine::Store {

class IStore {
public:
    virtual ~IStore() = default;

    // Deselects the selected product (it turns Bought); false when nothing is selected. Saves nothing.
    virtual bool DeselectProduct() = 0;
    // True for an owned product that is not the selected one and agrees to be selected.
    virtual bool AllowSelect(int idProduct) = 0;
    // Selects an owned product (the previous one is deselected) and saves.
    virtual bool SelectProduct(int idProduct) = 0;
    virtual bool AllowBuyProduct(int idProduct) = 0;
    // Unlocks and selects a product; nothing is paid.
    virtual bool BuyProduct(int idProduct) = 0;
    virtual bool AllowRewardProduct(int idProduct) = 0;
    // Unlocks a locked product and selects it, then saves.
    virtual bool RewardProduct(int idProduct) = 0;
    virtual int GetTotalProducts() = 0;
    // -1 when nothing is selected.
    virtual int GetIDSelectedProduct() = 0;
    virtual platform::Ref<IProduct> GetProduct(int idProduct) = 0;
    virtual ProductStatue GetProductState(int idProduct) = 0;
};

}  // namespace Engine::Store
