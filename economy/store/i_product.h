#pragma once
// IProduct: one product of a store, told by its store what it is (Initialize, UpdateState) and asked before it
// is unlocked or selected. All but Initialize answer whether they agreed or changed something.
#include "platform/core/ref.h"

namespace Engine::Store {

class IStore;

class IProduct {
public:
    virtual ~IProduct() = default;

    // Remembers its store and its id (its index in the store's catalogue), then takes its state from the store.
    virtual void Initialize(platform::Ref<IStore> store, int id) = 0;
    virtual bool AllowReward() = 0;
    // It has been unlocked (it is selected at once).
    virtual bool Reward() = 0;
    virtual bool Selected() = 0;
    virtual bool AllowSelect() = 0;
    virtual bool Deselect() = 0;
    // Takes its state from the store again.
    virtual bool UpdateState() = 0;
};

}  // namespace Engine::Store
