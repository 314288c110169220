/*
 * Connects the engine's frame to the physics worlds of the loaded scenes and holds the parameters
 * they share. The settings are read lazily: each accessor and setter goes through Parameters,
 * which loads them once. In a frame, Step collects and steps the worlds and DeliverContacts hands
 * out the contacts of that same list; likewise ShowBetweenSteps collects the worlds that
 * ShowSimulated later puts back.
 */
#include "platform/physics/physics_system.h"

#include "platform/content/asset_database.h"
#include "platform/core/errors.h"
#include "platform/core/log.h"
#include "platform/physics/bullet_conversions.h"
#include "platform/physics/physics_scene.h"
#include "platform/physics/physics_settings.h"
#include "platform/scene/engine.h"

namespace platform {

PhysicsSystem::PhysicsSystem(Engine& engine) : m_Engine(engine) {}

PhysicsSystem::~PhysicsSystem() = default;

PhysicsSystem* PhysicsSystem::Current() {
    if (!Engine::HasCurrent()) return nullptr;
    // The cast gives nullptr when the engine runs some other implementation of the physics
    // interface.
    return dynamic_cast<PhysicsSystem*>(Engine::Current().Systems().physics.get());
}

void PhysicsSystem::Load() {
    // Set before the work, so a missing or broken asset is tried, and logged, only once.
    m_Loaded = true;
    LayerCollisionMatrix& matrix = ActiveLayerMatrix();
    matrix.SetAll(true);
    try {
        AssetDatabase& assets = AssetDatabase::Current();
        // Returning here leaves the member defaults in force and every layer pair colliding.
        if (!assets.HasAsset(PhysicsSettings::kAssetName)) return;
        Ref<PhysicsSettings> settings = assets.Load<PhysicsSettings>(PhysicsSettings::kAssetName);
        if (!settings) {
            log::Error(std::string("The data asset \"") + PhysicsSettings::kAssetName +
                       "\" is not of type PhysicsSettings; physics runs with its defaults.");
            return;
        }
        m_Parameters.gravity = settings->gravity;
        m_Parameters.queriesHitTriggers = settings->queriesHitTriggers;
        m_Parameters.solverIterations = settings->solverIterations;
        m_Parameters.contactOffset = settings->contactOffset;
        m_Parameters.sleepThreshold = settings->sleepThreshold;
        m_LayerNames = settings->layerNames;
        settings->FillMatrix(matrix);
    } catch (const ContentError& error) {
        log::Error(std::string(error.what()) + " (physics runs with its default settings)");
        // The failure may come at any point of the load, so the matrix is put back to a known
        // state.
        matrix.SetAll(true);
    }
}

const PhysicsParameters& PhysicsSystem::Parameters() {
    if (!m_Loaded) Load();
    return m_Parameters;
}

void PhysicsSystem::SetGravity(const Vector3& gravity) {
    // Forces the load first; otherwise the first later use would load the settings and overwrite
    // the value set here.
    Parameters();
    m_Parameters.gravity = gravity;
    for (PhysicsScene* world : Worlds()) world->ApplyParameters(m_Parameters);
}

void PhysicsSystem::SetQueriesHitTriggers(bool hit) {
    Parameters();
    m_Parameters.queriesHitTriggers = hit;
}

int PhysicsSystem::NameToLayer(const std::string& name) {
    Parameters();
    if (name.empty()) return -1;
    for (std::size_t i = 0; i < m_LayerNames.size() && i < 32; ++i)
        if (m_LayerNames[i] == name) return static_cast<int>(i);
    return -1;
}

std::string PhysicsSystem::LayerToName(int layer) {
    Parameters();
    if (layer < 0 || static_cast<std::size_t>(layer) >= m_LayerNames.size()) return "";
    return m_LayerNames[static_cast<std::size_t>(layer)];
}

void PhysicsSystem::MatrixChanged() {
    for (PhysicsScene* world : Worlds()) {
        // Bullet keeps the pairs it has found, so a changed matrix counts for existing objects
        // only once their filtering is refreshed.
        btCollisionObjectArray& objects = world->World().World().getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i) world->World().RefreshFiltering(*objects[i]);
    }
}

std::vector<PhysicsScene*> PhysicsSystem::Worlds() const {
    std::vector<PhysicsScene*> worlds;
    CollectWorlds(worlds);
    return worlds;
}

void PhysicsSystem::CollectWorlds(std::vector<PhysicsScene*>& worlds) const {
    worlds.clear();
    for (Scene* scene : m_Engine.LoadedScenes())
        if (PhysicsScene* physics = scene->FindExtension<PhysicsScene>()) worlds.push_back(physics);
}

void PhysicsSystem::Step(float seconds) {
    // Cleared before the early return, so a step of zero length leaves no worlds whose old
    // contacts would be delivered again.
    m_SteppedWorlds.clear();
    if (!(seconds > 0)) return;
    CollectWorlds(m_SteppedWorlds);
    for (PhysicsScene* world : m_SteppedWorlds)
        if (!world->IsEmpty()) world->Step(seconds);
}

void PhysicsSystem::DeliverContacts() {
    // The worlds of the step just run (nothing runs between the two in the frame), then none until the next.
    for (PhysicsScene* world : m_SteppedWorlds) world->DeliverContacts();
    m_SteppedWorlds.clear();
}

void PhysicsSystem::ShowBetweenSteps(float blend) {
    CollectWorlds(m_ShownWorlds);
    for (PhysicsScene* world : m_ShownWorlds) world->ShowBetweenSteps(blend);
}

void PhysicsSystem::ShowSimulated() {
    // Uses the list from ShowBetweenSteps instead of collecting anew, so exactly the worlds that
    // were blended are put back.
    for (PhysicsScene* world : m_ShownWorlds) world->ShowSimulated();
    m_ShownWorlds.clear();
}

}  // namespace platform
