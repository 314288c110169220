#pragma once
// PhysicsSystem: the engine system that steps every loaded scene's physics world at the fixed step, after the
// fixed-step callbacks, and then delivers that step's contact callbacks. It holds the world parameters read
// from the settings asset "physics" (physics_settings.h). Internal to platform/physics.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/engine_systems.h"

namespace platform {

class PhysicsSettings;
class PhysicsScene;

struct PhysicsParameters {
    Vector3 gravity{0, -9.81f, 0};
    bool queriesHitTriggers = true;
    int solverIterations = 10;
    float contactOffset = 0.01f;
    float sleepThreshold = 0.05f;
};

class PhysicsSystem final : public IPhysicsSystem {
public:
    explicit PhysicsSystem(Engine& engine);
    ~PhysicsSystem() override;

    // The current engine's physics system, or nullptr when no engine runs.
    static PhysicsSystem* Current();

    // Loaded from the content's settings on first use (defaults when there are none; a broken file is logged).
    const PhysicsParameters& Parameters();
    void SetGravity(const Vector3& gravity);
    void SetQueriesHitTriggers(bool hit);
    // The layer names of the settings.
    int NameToLayer(const std::string& name);
    std::string LayerToName(int layer);
    // The collision matrix changed: every world finds its pairs again.
    void MatrixChanged();

    // The physics of every loaded scene that has any.
    std::vector<PhysicsScene*> Worlds() const;

    // Every world steps first, then every world's contacts are handed out: a callback that moves or destroys
    // something sees all worlds at the same point.
    void Step(float seconds) override;
    void DeliverContacts() override;
    void ShowBetweenSteps(float blend) override;
    void ShowSimulated() override;

private:
    void Load();
    void CollectWorlds(std::vector<PhysicsScene*>& worlds) const;
    Engine& m_Engine;
    bool m_Loaded = false;
    PhysicsParameters m_Parameters;
    std::vector<std::string> m_LayerNames;
    // The worlds the last step ran, whose contacts are not handed out yet (a buffer reused every step).
    std::vector<PhysicsScene*> m_SteppedWorlds;
    // The worlds shown between steps, to be put back (a buffer reused every frame).
    std::vector<PhysicsScene*> m_ShownWorlds;
};

}  // namespace platform
