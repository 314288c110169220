/*
 * Runs the fixture's scenes on the game's own templates, data, settings and resources by linking
 * both into one temporary content folder, which SetUp must fill before LoadMechanisms loads a
 * scene from it.
 */
#include "tests/level_objects/mechanisms/mechanisms_test.h"

#include <filesystem>

#include "platform/scene/engine.h"
#include "platform/scene/transform.h"

namespace gripling::test {
namespace fs = std::filesystem;

void MechanismsTest::SetUp() {
    CreatureTest::SetUp();
    // The game's content folders, with the fixture's scenes in place of the game's.
    for (const char* folder : {"templates", "data", "settings", "resources"})
        fs::create_directory_symlink(GameContentPath() / folder, m_Content.Path() / folder);
    fs::create_directory_symlink(FixturePath("fixture/scenes"), m_Content.Path() / "scenes");
}

void MechanismsTest::LoadMechanisms(const std::string& scene) { Load(scene, m_Content.Path()); }

void MechanismsTest::Reload(const std::string& scene) { engine().LoadSceneNow(scene); }

platform::GameObject& MechanismsTest::Named(const std::string& name) {
    // Only the active scene is searched, and an object being destroyed is passed over even if its
    // name matches.
    for (const auto& object : engine().ActiveScene().Objects())
        if (object->Name() == name && !object->IsDestroying()) return *object;
    throw std::runtime_error("the scene has no object '" + name + "'");
}

void MechanismsTest::PlaceLeg(int index, const platform::Vector3& point) {
    auto& limb = leg(index);
    limb.SetIsFreezed(true);
    limb.Move(point, false, 20);
    // The wait ends after 180 frames without an error, so the limb may still be short of the
    // point.
    StepUntil([&] { return glm::distance(limb.Position(), point) < 1e-4f; }, 180);
}

}  // namespace gripling::test
