#pragma once
// Store: a data asset that owns a fixed, ordered catalogue of products and remembers which the player owns and
// which one is selected. A product's index in `_products` is its id. Selecting and unlocking save at once; the
// record's key is "Store." followed by `_idData` (file Engine.Coin.DataStore.<id>.json: the store's file takes
// the coins record's type name).
//
// Content (data/store/<Name>.json):
//   {"type": "Store", "_idData": 0,
//    "_data": {"idSelectedProduct": 0, "isBoughtProducts": [true, false, false]},   // the first run's state
//    "_products": [{"asset": "ProductMoss"}, {"asset": "ProductEmber"}, {"asset": "ProductFrost"}]}
// It joins the container's IStore list when an injector asks (Inject).
//
// Kept at all times: one ownership entry per product, and the selection -1 or an owned product. An authored
// `_data` of another length than the catalogue is put back to the first-run state (the first product owned and
// selected). A saved record from an older catalogue is fitted to this one (store_record_loading.h).
#include <string>
#include <vector>

#include "economy/store/i_product_updated.h"
#include "economy/store/i_store.h"
#include "economy/store/product.h"
#include "economy/store/store_data.h"
#include "framework/data/data_interfaces.h"
#include "framework/di/i_dependency.h"
#include "framework/events/interface_event.h"
#include "platform/content/data_asset.h"
#include "platform/content/reflect.h"

namespace Engine::Store {

class Store : public platform::DataAsset,
              public virtual IData,
              public virtual IResetData,
              public virtual IAsset,
              public virtual IAwake,
              public IStore,
              public DI::IDependency {
public:
    static void Reflect(platform::TypeBuilder<Store>& type);

    // ---- IDependency: appends itself to the container's IStore list ----
    void Inject() override;

    // ---- IAwake (the data asset's wake): loads the record, then tells every product its store and id ----
    void Awake() override;

    // ---- IData, IResetData ----
    std::string GetKey() override;
    void SaveData() override;
    void LoadData();
    // Takes `idData` as the record number; with products, the first one owned and selected, the rest locked.
    // It does not save.
    void ResetData(int idData) override;
    // The editor's check: an ownership list of another length than the catalogue is reset.
    void Validate();
    // Every product takes its state from the store again.
    void RefreshProducts();

    // ---- IStore ----
    bool DeselectProduct() override;
    bool AllowSelect(int idProduct) override;
    bool SelectProduct(int idProduct) override;
    bool AllowBuyProduct(int idProduct) override;
    bool BuyProduct(int idProduct) override;
    bool AllowRewardProduct(int idProduct) override;
    bool RewardProduct(int idProduct) override;
    int GetTotalProducts() override { return static_cast<int>(_products.size()); }
    int GetIDSelectedProduct() override { return _data.idSelectedProduct; }
    platform::Ref<IProduct> GetProduct(int idProduct) override;
    ProductStatue GetProductState(int idProduct) override;

    // The record as it is in memory.
    const StoreData& data() const { return _data; }

protected:
    Events::InterfaceEvent<IProductUpdated> onProductUpdated;

private:
    bool InRange(int idProduct) const { return idProduct >= 0 && idProduct < static_cast<int>(_products.size()); }
    // "The id is out of array lenght: ID 9, Array Lenght: 3"
    std::string BadIdText(int idProduct) const;
    void TellListeners(int idProduct, ProductStatue statue);

    int _idData = 0;
    StoreData _data;
    std::vector<platform::Ref<Product>> _products;
};

}  // namespace Engine::Store
