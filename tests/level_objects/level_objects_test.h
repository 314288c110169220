#pragma once
// Level objects through the engine, on content made of this folder's fixture scenes and zero-gravity physics
// settings and the game's own templates and data (the shipped key, door, spikes, money, boxes and crumbling
// objects, the real creature and the real coin wallet). The creature stands at the origin in a room whose walls
// are 6.5 units away; objects are spawned from the shipped templates where a test needs them, and limbs are
// held at points as the mover holds them.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "economy/i_coins_data.h"
#include "tests/character/creature_test.h"

namespace gripling::test {

class LevelObjectsTest : public CreatureTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the engine on the composed content and loads a fixture scene.
    void LoadRoom(const std::string& scene = "Room", std::uint64_t seed = 1);

    // A copy of a shipped template at a world position, with field overrides in the templates' own form
    // ({"#Money": {"_interactiveAfterDeath": true}}).
    platform::GameObject& Spawn(const std::string& templateName, const platform::Vector3& position,
                                const nlohmann::json& overrides = nlohmann::json::object());
    template <class T>
    T& SpawnComponent(const std::string& templateName, const platform::Vector3& position,
                      const nlohmann::json& overrides = nlohmann::json::object()) {
        auto found = Spawn(templateName, position, overrides).GetComponent<T>();
        if (!found) throw std::runtime_error(templateName + " carries no such component");
        return *found;
    }

    // Holds limb `index` where the mover would (kinematic) and walks it to `position` fast: it arrives in the
    // coming physics step. Runs frames until it stands there.
    void HoldLimbAt(int index, const platform::Vector3& position);

    Engine::Coin::ICoinsData& coins();
    // Scene objects named `name` (spawned effects keep their template's name).
    int CountObjectsNamed(const std::string& name);
    platform::GameObject* FindObjectNamed(const std::string& name);

private:
    TemporaryDirectory m_Content;
};

}  // namespace gripling::test
