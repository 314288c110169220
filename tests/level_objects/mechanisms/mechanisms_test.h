#pragma once
// A headless engine on the game's own content (the creature, the mechanism templates, the looks, physics with
// gravity) with this folder's fixture scenes, and the creature helpers of the character tests (taps pressed
// where a player would press them, the creature's limbs).
#include <string>

#include "platform/scene/game_object.h"
#include "tests/character/creature_test.h"

namespace gripling::test {

class MechanismsTest : public CreatureTest {
protected:
    void SetUp() override;

    // Starts the engine (once per test) on the game content with the fixture scenes, and loads `scene`.
    void LoadMechanisms(const std::string& scene);
    // Loads a scene again in the running engine (a retry, the next level).
    void Reload(const std::string& scene);

    // The first object of the active scene with that name, active or not.
    platform::GameObject& Named(const std::string& name);
    template <class T>
    T& Component(const std::string& objectName) {
        auto found = Named(objectName).GetComponent<T>();
        if (!found) throw std::runtime_error("'" + objectName + "' has no such component");
        return *found;
    }

    // Holds limb `index` and walks it to `point` as the mover walks a leading limb, then runs frames until it
    // is there (at most 3 s).
    void PlaceLeg(int index, const platform::Vector3& point);

private:
    TemporaryDirectory m_Content;
};

}  // namespace gripling::test
