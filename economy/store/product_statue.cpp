/*
 * Finds a state's name by searching the enum's name table, with "unknown" for an unlisted value.
 */
#include "economy/store/product_statue.h"

namespace Engine::Store {

const char* ProductStatueName(ProductStatue statue) {
    for (const auto& [value, name] : platform::EnumNames<ProductStatue>::values)
        if (value == statue) return name;
    return "unknown";
}

}  // namespace Engine::Store
