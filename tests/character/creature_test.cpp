/*
 * Sets up and drives a creature scene for the tests built on this fixture. Gestures turn a world
 * position into pixels through the main camera, hand it to the scripted pointer and then run
 * frames so that the engine sees it. A scene and m_Pointer must therefore be in place before any
 * gesture, either through Load or by the same steps in the test.
 */
#include "tests/character/creature_test.h"

#include "framework/di/di_container.h"
#include "input/controller_inputs.h"
#include "platform/render/camera.h"

namespace gripling::test {

void CreatureTest::SetUp() {
    EngineTest::SetUp();
    Engine::DI::DIContainer::RegisterAsSingle<Engine::IMakeFailed>(platform::Ref<Engine::IMakeFailed>(&m_Failed));
}

// The base class tears down first, while the registrations still exist. They are then cleared
// because the container and the input flag are static and would carry over into the next test,
// with the recorder belonging to this fixture.
void CreatureTest::TearDown() {
    EngineTest::TearDown();
    Engine::DI::DIContainer::ResetSingleton<Engine::IMakeFailed>();
    Engine::DI::DIContainer::ResetSingleton<Main::Control::IController>();
    Input::ControllerInputs::s_EnableInputs = false;
}

void CreatureTest::Load(const std::string& scene, const std::filesystem::path& content) {
    StartEngine(content.empty() ? FixturePath("fixture") : content);
    m_Pointer = &platform::UseScriptedPointer();
    LoadScene(scene);
}

// Searched anew at each call, so a reference kept from an earlier scene is not reused.
Main::Control::CharacterRoot& CreatureTest::root() {
    auto found = engine().FindObjectOfType<Main::Control::CharacterRoot>();
    if (!found) throw std::runtime_error("the scene has no creature");
    return *found;
}

Main::Control::CharacterMover& CreatureTest::mover() { return *root().CharacterMover(); }

Main::Control::Leg& CreatureTest::leg(int index) { return *root().Legs().Get(index); }

Main::Control::Controller& CreatureTest::controller() {
    auto level = engine().FindObjectOfType<Main::Levels::Level>();
    if (!level) throw std::runtime_error("the scene has no level to give the creature a player");
    auto made = level->m_Controller.As<Main::Control::Controller>();
    if (!made) throw std::runtime_error("the level made no controller");
    return *made;
}

// Uses the camera as it stands now, so a point must be converted again once the camera has moved.
platform::Vector2 CreatureTest::ScreenPoint(const platform::Vector3& world) {
    const platform::Vector3 screen = platform::Camera::main()->WorldToScreenPoint(world);
    return {screen.x, screen.y};
}

void CreatureTest::Tap(const platform::Vector3& world) {
    m_Pointer->Tap(ScreenPoint(world));
    Step(2);
}

void CreatureTest::PressAt(const platform::Vector3& world) {
    m_Pointer->Press(ScreenPoint(world));
    Step();
}

void CreatureTest::DragTo(const platform::Vector3& world) {
    m_Pointer->MoveTo(ScreenPoint(world));
    Step();
}

void CreatureTest::ReleaseAt(const platform::Vector3& world) {
    m_Pointer->Release(ScreenPoint(world));
    Step();
}

}  // namespace gripling::test
