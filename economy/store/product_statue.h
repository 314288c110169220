#pragma once
// ProductStatue: where a product stands for the player. A product is Non until its store has loaded and told it.
#include "platform/content/enum_names.h"

namespace Engine::Store {

enum class ProductStatue : int {
    Non = -1,      // not yet known
    Selected = 0,  // owned and selected
    Bought = 1,    // owned, not selected
    ForBuy = 2,    // locked
};

// "Selected", "Bought", ... (log lines and test output).
const char* ProductStatueName(ProductStatue statue);

}  // namespace Engine::Store

// Spelled from the global namespace: inside platform::EnumNames, Engine names platform::Engine.
GRIPLING_ENUM_NAMES(::Engine::Store::ProductStatue, {::Engine::Store::ProductStatue::Non, "Non"},
                    {::Engine::Store::ProductStatue::Selected, "Selected"},
                    {::Engine::Store::ProductStatue::Bought, "Bought"},
                    {::Engine::Store::ProductStatue::ForBuy, "ForBuy"})
