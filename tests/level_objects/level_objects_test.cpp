#include "tests/level_objects/level_objects_test.h"

#include "framework/di/di_container.h"
#include "platform/content/asset_database.h"
#include "platform/content/instantiate.h"
#include "platform/content/template.h"

namespace gripling::test {
namespace fs = std::filesystem;

void LevelObjectsTest::SetUp() {
    CreatureTest::SetUp();
    // The fixture's scenes and settings beside the game's templates, data and resources.
    const fs::path fixture = FixturePath("fixture");
    for (const char* folder : {"scenes", "settings"})
        fs::create_directory_symlink(fixture / folder, m_Content.Path() / folder);
    for (const char* folder : {"templates", "data", "resources"})
        fs::create_directory_symlink(GameContentPath() / folder, m_Content.Path() / folder);
}

void LevelObjectsTest::TearDown() {
    CreatureTest::TearDown();
    Engine::DI::DIContainer::ResetSingleton<Engine::Coin::ICoinsData>();
}

void LevelObjectsTest::LoadRoom(const std::string& scene, std::uint64_t seed) {
    StartEngine(m_Content.Path(), seed);
    m_Pointer = &platform::UseScriptedPointer();
    LoadScene(scene);
    Step(2);
}

platform::GameObject& LevelObjectsTest::Spawn(const std::string& templateName, const platform::Vector3& position,
                                              const nlohmann::json& overrides) {
    nlohmann::json description = {{"template", templateName}};
    if (!overrides.empty()) description["overrides"] = overrides;
    const platform::Template source(templateName, "test spawn", description);
    return platform::Instantiate(source, position, platform::Quaternion(1, 0, 0, 0));
}

void LevelObjectsTest::HoldLimbAt(int index, const platform::Vector3& position) {
    Main::Control::Leg& limb = leg(index);
    limb.SetIsFreezed(true);
    limb.Move(position, false, 1000.0f);
    for (int frame = 0; frame < 10 && glm::distance(limb.Position(), position) > 1e-3f; ++frame) Step();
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

}  // namespace gripling::test
