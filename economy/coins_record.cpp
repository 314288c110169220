/*
 * Maps the record's one saved field, the balance, to the key totalCoins.
 */
#include "economy/coins_record.h"

#include "platform/content/type_builder.h"

namespace Engine::Coin {

void Data::Reflect(platform::TypeBuilder<Data>& type) { type.Field("totalCoins", &Data::totalCoins); }

}  // namespace Engine::Coin
