#pragma once
// PhysicsSettings: the data asset "physics" (content/settings/physics.json) read when the engine's physics
// starts. Fields:
//   "gravity"              [x, y, z], default [0, -9.81, 0]
//   "queriesHitTriggers"   whether ray casts and sweeps hit triggers unless told otherwise, default true
//   "solverIterations"     constraint solver passes per step, default 10
//   "contactOffset"        colliders closer than this count as touching for the contact callbacks, default 0.01
//   "sleepThreshold"       speed (units and radians per second) under which a body may fall asleep, default 0.05
//   "layerNames"           up to 32 names, by layer number ("" for an unnamed layer)
//   "ignoredCollisions"    pairs of layers that never touch, each a pair of layer names or numbers:
//                          [["Character", "Character"], [16, "Item"]]
#include <string>
#include <vector>

#include "platform/content/bounded_field.h"
#include "platform/content/data_asset.h"
#include "platform/core/math.h"

namespace platform {

template <class T>
class TypeBuilder;
class LayerCollisionMatrix;

// A layer named in the settings: by number, or by name (resolved against layerNames when the asset wakes).
struct LayerReference {
    int number = -1;
    std::string name;
    std::string where;  // file and field, for the error message
};

class PhysicsSettings final : public DataAsset {
public:
    static constexpr const char* kAssetName = "physics";
    static void Reflect(TypeBuilder<PhysicsSettings>& type);

    // Checks the layer names and pairs; a bad entry is a ContentError naming the field and what was expected.
    void Awake() override;

    // The layer called `name`, or -1.
    int LayerIndex(const std::string& name) const;
    // Fills the collision matrix from ignoredCollisions (after Awake).
    void FillMatrix(LayerCollisionMatrix& matrix) const;

    Vector3 gravity{0, -9.81f, 0};
    bool queriesHitTriggers = true;
    BoundedInt<1, 100> solverIterations = 10;  // passes cost work every step
    float contactOffset = 0.01f;
    float sleepThreshold = 0.05f;
    std::vector<std::string> layerNames;
    std::vector<std::vector<LayerReference>> ignoredCollisions;

private:
    std::vector<std::pair<int, int>> m_IgnoredPairs;
};

}  // namespace platform
