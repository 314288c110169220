/*
 * Registers the record's two fields under the names they carry in authored content and saved JSON.
 */
#include "economy/store/store_data.h"

#include "platform/content/type_builder.h"

namespace Engine::Store {

void StoreData::Reflect(platform::TypeBuilder<StoreData>& type) {
    type.Field("idSelectedProduct", &StoreData::idSelectedProduct)
        .Field("isBoughtProducts", &StoreData::isBoughtProducts);
}

}  // namespace Engine::Store
