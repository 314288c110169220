/*
 * Links a temporary content folder together, starts the engine on it with a scripted pointer, and
 * lets tests spawn templates, drive limbs and find objects by name. SetUp has to fill the folder
 * before Open hands it to the engine. The spawning, limb and lookup helpers work on the running
 * engine, so they come after Open or LoadRoom.
 */
#include "tests/level_objects/level_objects_test.h"

#include <filesystem>

#include "framework/di/di_container.h"
#include "platform/content/instantiate.h"
#include "platform/content/template.h"
#include "platform/scene/transform.h"

namespace gripling::test {
namespace fs = std::filesystem;

void LevelObjectsTest::SetUp() {
    CreatureTest::SetUp();
    // Each content folder from the test's fixture when it has one, else the game's.
    const fs::path fixture = FixturePath("fixture");
    for (const char* folder : {"scenes", "settings", "templates", "data", "resources"}) {
        const fs::path own = fixture / folder;
        // The choice is made per folder, not per file: a fixture that has its own settings folder
        // hides all of the game's settings, while a missing templates folder falls back to the
        // game's.
        fs::create_directory_symlink(fs::is_directory(own) ? own : GameContentPath() / folder,
                                     m_Content.Path() / folder);
    }
}

void LevelObjectsTest::TearDown() {
    CreatureTest::TearDown();
    // The wallet outlives engine restarts within a test, so it is dropped here to keep one test's
    // coins out of the next one's wallet.
    Engine::DI::DIContainer::ResetSingleton<Engine::Coin::ICoinsData>();
}

void LevelObjectsTest::Open(const std::string& scene, std::uint64_t seed) {
    StartEngine(m_Content.Path(), seed);
    m_Pointer = &platform::UseScriptedPointer();
    LoadScene(scene);
}

void LevelObjectsTest::LoadRoom(const std::string& scene, std::uint64_t seed) {
    Open(scene, seed);
    Step(2);
}

void LevelObjectsTest::Reload(const std::string& scene) { engine().LoadSceneNow(scene); }

platform::GameObject& LevelObjectsTest::Spawn(const std::string& templateName, const platform::Vector3& position,
                                              const nlohmann::json& overrides) {
    nlohmann::json description = {{"template", templateName}};
    // The key is left out when there is nothing to override, so a plain spawn is described by its
    // template name alone.
    if (!overrides.empty()) description["overrides"] = overrides;
    const platform::Template source(templateName, "test spawn", description);
    return platform::Instantiate(source, position, platform::Quaternion(1, 0, 0, 0));
}

void LevelObjectsTest::HoldLimbAt(int index, const platform::Vector3& position) {
    Main::Control::Leg& limb = leg(index);
    limb.SetIsFreezed(true);
    limb.Move(position, false, 1000.0f);
    // The distance is tested before each step, so a limb already in place costs no frame. After 10
    // frames the loop ends without an error, and the limb stays frozen either way.
    for (int frame = 0; frame < 10 && glm::distance(limb.Position(), position) > 1e-3f; ++frame) Step();
}

void LevelObjectsTest::WalkLimbTo(int index, const platform::Vector3& position) {
    Main::Control::Leg& limb = leg(index);
    limb.SetIsFreezed(true);
    limb.Move(position, false, 20);
    // The result is dropped, so a limb that has not arrived after 180 frames does not fail the
    // test here.
    StepUntil([&] { return glm::distance(limb.Position(), position) < 1e-4f; }, 180);
}

Engine::Coin::ICoinsData& LevelObjectsTest::coins() {
    return *Engine::DI::DIContainer::GetAsSingle<Engine::Coin::ICoinsData>();
}

int LevelObjectsTest::CountObjectsNamed(const std::string& name) {
    int count = 0;
    for (auto* scene : engine().LoadedScenes())
        for (const auto& object : scene->Objects())
            if (!object->IsDestroying() && object->Name() == name) ++count;
    return count;
}

platform::GameObject* LevelObjectsTest::FindObjectNamed(const std::string& name) {
    for (auto* scene : engine().LoadedScenes())
        for (const auto& object : scene->Objects())
            if (!object->IsDestroying() && object->Name() == name) return object.get();
    return nullptr;
}

platform::GameObject& LevelObjectsTest::Named(const std::string& name) {
    if (platform::GameObject* found = FindObjectNamed(name)) return *found;
    throw std::runtime_error("the scene has no object '" + name + "'");
}

}  // namespace gripling::test
