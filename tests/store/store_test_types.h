#pragma once
// Types the store fixtures name: a store whose product notifications a test can hear, and a product that refuses
// to be unlocked or selected.
#include <memory>
#include <utility>
#include <vector>

#include "economy/store/i_product_updated.h"
#include "economy/store/product_so.h"
#include "economy/store/store.h"
#include "platform/content/type_builder.h"

namespace gripling::test {

class ListeningStore : public Engine::Store::Store {
public:
    static void Reflect(platform::TypeBuilder<ListeningStore>& type) { type.Base<Engine::Store::Store>(); }
    void Listen(platform::Ref<Engine::Store::IProductUpdated> listener) { onProductUpdated.Subscribe(std::move(listener)); }
};

class StubbornProduct : public Main::store::ProductSO {
public:
    static void Reflect(platform::TypeBuilder<StubbornProduct>& type) { type.Base<Main::store::ProductSO>(); }
    bool AllowReward() override { return false; }
    bool AllowSelect() override { return false; }
};

// Records what a store tells its listeners, as (product id, state).
class ProductUpdateLog final : public Engine::Store::IProductUpdated {
public:
    void OnProductUpdated(platform::Ref<Engine::Store::IProduct> product, Engine::Store::ProductStatue statue) override {
        auto game = product.As<Main::store::ProductSO>();
        entries.emplace_back(game ? game->id() : -1, statue);
    }
    std::vector<std::pair<int, Engine::Store::ProductStatue>> entries;
};

inline void RegisterStoreTestTypes() {
    platform::RegisterType<ListeningStore>("ListeningStore");
    platform::RegisterType<StubbornProduct>("StubbornProduct");
}

}  // namespace gripling::test
