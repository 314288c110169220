/*
 * Runs a catalogue of products over one saved record: a bought flag per product and the id of the
 * selected one, or -1. Awake checks the catalogue, settles the record and hands each product its
 * id. From then on, selecting or unlocking changes the record, the product's own state and the
 * listeners together, and then saves. Ids index both _products and isBoughtProducts, so the two
 * must keep the same length.
 */
#include "economy/store/store.h"

#include "economy/coins_record.h"
#include "economy/store/store_record_loading.h"
#include "framework/data/object_saver.h"
#include "framework/di/di_container.h"
#include "platform/content/type_builder.h"
#include "platform/core/errors.h"
#include "platform/core/log.h"
#include "platform/save/save_store.h"

namespace Engine::Store {
namespace {

// The store's file takes the coins record's type name: Engine.Coin.DataStore.0.json.
std::filesystem::path RecordFile(const std::string& key) {
    return ::Data::ObjectSaver::GetSavingPathFile<Coin::Data>(key);
}

}  // namespace

void Store::Reflect(platform::TypeBuilder<Store>& type) {
    type.Field("_idData", &Store::_idData).Field("_data", &Store::_data).Field("_products", &Store::_products);
}

void Store::Inject() { DI::DIContainer::Register<IStore>(platform::Ref<IStore>(this)); }

void Store::Awake() {
    for (std::size_t id = 0; id < _products.size(); ++id) {
        if (!_products[id])
            throw platform::ArgumentNullException("Store \"" + Name() + "\": _products[" + std::to_string(id) +
                                                  "] is empty; every entry must name a product asset");
        // A product knows one store and one id: listed twice, it would answer for only one of its places.
        for (std::size_t earlier = 0; earlier < id; ++earlier)
            if (_products[earlier] == _products[id])
                throw platform::ArgumentException("Store \"" + Name() + "\": _products[" + std::to_string(id) +
                                                  "] repeats _products[" + std::to_string(earlier) + "] (" +
                                                  _products[id]->Name() + "); list each product once");
    }
    // The order matters: Validate first fits the flags to the catalogue, since LoadData passes the
    // current _data on to the loading, and Initialize comes last because a product may at once ask
    // GetProductState, which reads the loaded record.
    Validate();
    LoadData();
    if (_products.empty()) return;
    for (int id = 0; id < GetTotalProducts(); ++id)
        _products[static_cast<std::size_t>(id)]->Initialize(platform::Ref<IStore>(this), id);
}

// The prefix keeps this record apart from the wallet's "Coins." one, as both files start with the
// same type name.
std::string Store::GetKey() { return "Store." + std::to_string(_idData); }

void Store::SaveData() {
    const std::string key = GetKey();
    platform::SaveStore::Current().Save(key, _data, RecordFile(key));
}

void Store::LoadData() {
    const std::string key = GetKey();
    _data = LoadStoreRecord(key, RecordFile(key), _data, GetTotalProducts());
}

void Store::ResetData(int idData) {
    _idData = idData;
    // With no products there is no flag 0 to set below, so only the record number changes.
    if (_products.empty()) return;
    _data.idSelectedProduct = 0;
    // Product 0 starts owned and selected: a catalogue of three gives the flags true, false,
    // false.
    _data.isBoughtProducts.assign(_products.size(), false);
    _data.isBoughtProducts[0] = true;
}

void Store::Validate() {
    if (_data.isBoughtProducts.size() != _products.size()) ResetData(_idData);
}

void Store::RefreshProducts() {
    // ResetData touches only the record, so products keep their old state until they ask again
    // here.
    for (auto& product : _products) product->UpdateState();
}

std::string Store::BadIdText(int idProduct) const {
    return "The id is out of array lenght: ID " + std::to_string(idProduct) +
           ", Array Lenght: " + std::to_string(_products.size());
}

void Store::TellListeners(int idProduct, ProductStatue statue) {
    platform::Ref<IProduct> product(_products[static_cast<std::size_t>(idProduct)]);
    onProductUpdated.Invoke([&](IProductUpdated& listener) { listener.OnProductUpdated(product, statue); });
}

ProductStatue Store::GetProductState(int idProduct) {
    if (idProduct < 0 || idProduct >= static_cast<int>(_data.isBoughtProducts.size()))
        throw platform::ArgumentOutOfRangeException();
    // Tested before the flags, since the selected product is normally a bought one too: with flags
    // true, true, false and id 1 selected, the states are Bought, Selected, ForBuy.
    if (idProduct == _data.idSelectedProduct) return ProductStatue::Selected;
    return _data.isBoughtProducts[static_cast<std::size_t>(idProduct)] ? ProductStatue::Bought
                                                                        : ProductStatue::ForBuy;
}

bool Store::DeselectProduct() {
    const int selected = _data.idSelectedProduct;
    // An id of -1 fails this test, so a second call in a row changes and announces nothing.
    if (!InRange(selected)) return false;
    _products[static_cast<std::size_t>(selected)]->Deselect();
    TellListeners(selected, ProductStatue::Bought);
    _data.idSelectedProduct = -1;
    return true;
}

bool Store::AllowSelect(int idProduct) {
    if (!InRange(idProduct)) {
        platform::log::Error(BadIdText(idProduct));
        return false;
    }
    return _data.isBoughtProducts[static_cast<std::size_t>(idProduct)] && idProduct != _data.idSelectedProduct &&
           _products[static_cast<std::size_t>(idProduct)]->AllowSelect();
}

bool Store::SelectProduct(int idProduct) {
    if (!AllowSelect(idProduct)) return false;
    // Must come before the new id is stored: DeselectProduct works on idSelectedProduct and clears
    // it, so the other way round it would deselect the new product.
    DeselectProduct();
    _data.idSelectedProduct = idProduct;
    _products[static_cast<std::size_t>(idProduct)]->Selected();
    TellListeners(idProduct, ProductStatue::Selected);
    SaveData();
    return true;
}

bool Store::AllowBuyProduct(int idProduct) {
    if (!InRange(idProduct)) throw platform::ArgumentOutOfRangeException(BadIdText(idProduct));
    return true;
}

// AllowBuyProduct accepts any id in range, even an owned product; the refusal for those comes from
// RewardProduct, as false.
bool Store::BuyProduct(int idProduct) { return AllowBuyProduct(idProduct) && RewardProduct(idProduct); }

bool Store::AllowRewardProduct(int idProduct) {
    if (!InRange(idProduct)) throw platform::ArgumentOutOfRangeException(BadIdText(idProduct));
    return !_data.isBoughtProducts[static_cast<std::size_t>(idProduct)] &&
           _products[static_cast<std::size_t>(idProduct)]->AllowReward();
}

bool Store::RewardProduct(int idProduct) {
    if (!AllowRewardProduct(idProduct)) return false;
    DeselectProduct();
    // Set before SelectProduct is called, because AllowSelect turns down a product whose flag is
    // still false.
    _data.isBoughtProducts[static_cast<std::size_t>(idProduct)] = true;
    _products[static_cast<std::size_t>(idProduct)]->Reward();
    SelectProduct(idProduct);
    // SelectProduct has already saved if it succeeded; this save keeps the unlock when the product
    // does not agree to be selected.
    SaveData();
    return true;
}

platform::Ref<IProduct> Store::GetProduct(int idProduct) {
    if (!InRange(idProduct)) {
        platform::log::Error(BadIdText(idProduct));
        return {};
    }
    return platform::Ref<IProduct>(_products[static_cast<std::size_t>(idProduct)]);
}

}  // namespace Engine::Store
