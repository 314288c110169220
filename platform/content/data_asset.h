#pragma once
// DataAsset: authored data that lives for the run (levels data, coins, store, skins, settings). Loaded once
// per engine when first referenced (by a content reference {"asset": "Name"} or by AssetDatabase::Load), its
// fields read from its file, then woken with Awake().
#include "platform/core/object.h"

namespace platform {

class DataAsset : public Object {
public:
    // Called once, right after the asset's fields were read.
    virtual void Awake() {}
};

}  // namespace platform
