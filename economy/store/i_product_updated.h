#pragma once
// IProductUpdated: hears from a store which product changed and to what (deselected products turn Bought,
// selected or unlocked ones Selected).
#include "economy/store/i_product.h"
#include "economy/store/product_statue.h"
#include "platform/core/ref.h"

namespace Engine::Store {

class IProductUpdated {
public:
    virtual ~IProductUpdated() = default;
    virtual void OnProductUpdated(platform::Ref<IProduct> product, ProductStatue statue) = 0;
};

}  // namespace Engine::Store
