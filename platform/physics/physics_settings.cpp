/*
 * Turns the physics settings asset into checked values the engine can use. Loading fills the
 * reflected fields and keeps each layer reference as the number or name it was written with. Awake
 * then checks the values and resolves the pairs to layer numbers in m_IgnoredPairs, and FillMatrix
 * writes those pairs into a collision matrix. FillMatrix looks only at m_IgnoredPairs, so a change
 * to ignoredCollisions has no effect until Awake runs again.
 */
#include "platform/physics/physics_settings.h"

#include "platform/content/type_registry.h"
#include "platform/core/errors.h"
#include "platform/core/message_text.h"
#include "platform/content/bounded_field_codec.h"
#include "platform/physics/physics_world.h"

namespace platform {

// A layer by number (0 to 31) or by name; names are checked against layerNames when the asset wakes.
template <>
struct FieldCodec<LayerReference> {
    static void Read(const Json& json, LayerReference& value, LoadContext& context) {
        // A non-empty name wins over the number in Write and Awake, so a name left from an earlier
        // value must not survive. The place is stored now because Awake has no load context to ask
        // for it.
        value = LayerReference{};
        value.where = context.File() + ": " + context.Path();
        if (json.is_number_integer()) {
            const long long number = json.get<long long>();
            // The range is tested on the wide integer, before the cast to int could cut a huge
            // number down to a valid one.
            if (number < 0 || number > 31) context.Expected("a layer number from 0 to 31 or a layer name", json);
            value.number = static_cast<int>(number);
            return;
        }
        if (!json.is_string() || json.get<std::string>().empty())
            context.Expected("a layer number from 0 to 31 or a layer name", json);
        value.name = json.get<std::string>();
    }
    static Json Write(const LayerReference& value, SaveContext&) {
        if (!value.name.empty()) return value.name;
        return value.number;
    }
};

void PhysicsSettings::Reflect(TypeBuilder<PhysicsSettings>& type) {
    type.Field("gravity", &PhysicsSettings::gravity)
        .Field("queriesHitTriggers", &PhysicsSettings::queriesHitTriggers)
        .Field("solverIterations", &PhysicsSettings::solverIterations)
        .Field("contactOffset", &PhysicsSettings::contactOffset)
        .Field("sleepThreshold", &PhysicsSettings::sleepThreshold)
        .Field("layerNames", &PhysicsSettings::layerNames)
        .Field("ignoredCollisions", &PhysicsSettings::ignoredCollisions);
}

int PhysicsSettings::LayerIndex(const std::string& name) const {
    // An empty name marks an unnamed layer, and several layers may be unnamed, so it identifies
    // none.
    if (name.empty()) return -1;
    for (std::size_t i = 0; i < layerNames.size() && i < 32; ++i)
        if (layerNames[i] == name) return static_cast<int>(i);
    return -1;
}

void PhysicsSettings::Awake() {
    const std::string file = "settings/" + Name() + ".json";
    if (layerNames.size() > 32)
        throw ContentError(file + ": layerNames: expected at most 32 names, got " + std::to_string(layerNames.size()));
    if (solverIterations < 1 || solverIterations > 100)
        throw ContentError(file + ": solverIterations: expected a whole number from 1 to 100, got " +
                           std::to_string(solverIterations));
    // The negated comparison also refuses NaN, which contactOffset < 0 would let through.
    if (!(contactOffset >= 0)) throw ContentError(file + ": contactOffset: expected a number of 0 or more");
    if (!(sleepThreshold >= 0)) throw ContentError(file + ": sleepThreshold: expected a number of 0 or more");
    // Each name is compared with the ones before it, so the later one is reported: for A, B, A the
    // error names layerNames[2] and layer 0.
    for (std::size_t i = 0; i < layerNames.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (!layerNames[i].empty() && layerNames[i] == layerNames[j])
                throw ContentError(file + ": layerNames[" + std::to_string(i) + "]: the name \"" + layerNames[i] +
                                   "\" is already layer " + std::to_string(j));
    // Starting empty keeps a second Awake from adding to the pairs of the first.
    m_IgnoredPairs.clear();
    std::vector<std::string> known;
    for (const std::string& name : layerNames)
        if (!name.empty()) known.push_back(name);
    for (std::size_t i = 0; i < ignoredCollisions.size(); ++i) {
        const auto& pair = ignoredCollisions[i];
        if (pair.size() != 2)
            throw ContentError(file + ": ignoredCollisions[" + std::to_string(i) +
                               "]: expected a pair of layers such as [\"Character\", \"Character\"]");
        int layers[2];
        for (int side = 0; side < 2; ++side) {
            const LayerReference& reference = pair[static_cast<std::size_t>(side)];
            layers[side] = reference.name.empty() ? reference.number : LayerIndex(reference.name);
            if (layers[side] < 0) {
                throw ContentError(OneLine(reference.where + ": " + Quoted(reference.name) + " is not a layer name" +
                                           DidYouMean(reference.name, known)));
            }
        }
        m_IgnoredPairs.emplace_back(layers[0], layers[1]);
    }
}

void PhysicsSettings::FillMatrix(LayerCollisionMatrix& matrix) const {
    // Pairs that are not listed collide, and nothing the matrix held before survives.
    matrix.SetAll(true);
    for (const auto& [a, b] : m_IgnoredPairs) matrix.Set(a, b, false);
}

}  // namespace platform

