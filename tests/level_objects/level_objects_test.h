#pragma once
// Level objects and mechanisms through the engine, on the game's own templates, data and resources (the shipped
// objects, the real creature, the real coin wallet) with the test folder's fixture scenes, and its physics
// settings where it has them (this folder's: zero gravity; the mechanisms': none, so the game's gravity). The
// creature helpers of the character tests come along: taps pressed where a player would press, the limbs.
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "economy/i_coins_data.h"
#include "platform/scene/game_object.h"
#include "tests/character/creature_test.h"

namespace gripling::test {

class LevelObjectsTest : public CreatureTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the engine (once per test) on the composed content and loads `scene`; no frame has run yet.
    void Open(const std::string& scene, std::uint64_t seed = 1);
    // Open, then two frames: every object has started.
    void LoadRoom(const std::string& scene = "Room", std::uint64_t seed = 1);
    // Loads a scene again in the running engine (a retry, the next level).
    void Reload(const std::string& scene);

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

    // Limb `index` held where the mover would hold it (kinematic) and sent to `position`, then frames until it
    // stands there. HoldLimbAt sends it fast (it arrives in the coming physics step); WalkLimbTo at the pace
    // the mover walks a leading limb (at most 3 s).
    void HoldLimbAt(int index, const platform::Vector3& position);
    void WalkLimbTo(int index, const platform::Vector3& position);

    Engine::Coin::ICoinsData& coins();
    // Scene objects named `name`, active or not (spawned effects keep their template's name); Named throws
    // when there is none.
    int CountObjectsNamed(const std::string& name);
    platform::GameObject* FindObjectNamed(const std::string& name);
    platform::GameObject& Named(const std::string& name);
    template <class T>
    T& Component(const std::string& objectName) {
        auto found = Named(objectName).GetComponent<T>();
        if (!found) throw std::runtime_error("'" + objectName + "' has no such component");
        return *found;
    }

private:
    TemporaryDirectory m_Content;
};

}  // namespace gripling::test
