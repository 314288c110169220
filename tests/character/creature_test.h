#pragma once
// A headless engine on the creature fixtures (fixture/: a zero-gravity physics, a test creature, rooms with
// walls 6 units from the body centre), with the helpers the creature tests share: the creature's pieces, and
// taps and drags pressed where a player would press, through the input hub and the controller.
#include <string>

#include "character/character_mover.h"
#include "character/character_root.h"
#include "character/controller.h"
#include "character/leg.h"
#include "framework/states/level_commands.h"
#include "levels/level.h"
#include "platform/input/scripted_pointer.h"
#include "tests/support/engine_fixture.h"

namespace gripling::test {

// Counts the losses reported through the container (the game manager is not part of these tests).
class FailedRecorder final : public Engine::IMakeFailed {
public:
    void MakeFailed() override { ++count; }
    int count = 0;
};

class CreatureTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the engine on the fixture content (or `content`) and loads `scene`.
    void Load(const std::string& scene, const std::filesystem::path& content = {});

    Main::Control::CharacterRoot& root();
    Main::Control::CharacterMover& mover();
    // The limb at list position `index`.
    Main::Control::Leg& leg(int index);
    Main::Control::Controller& controller();

    // The screen point (pixels) that the main camera shows at a world position.
    platform::Vector2 ScreenPoint(const platform::Vector3& world);
    // Press and release at a world point (two frames: the click is delivered in the second).
    void Tap(const platform::Vector3& world);
    // Press at a world point and hold for a frame.
    void PressAt(const platform::Vector3& world);
    // Move the held pointer to a world point and run a frame.
    void DragTo(const platform::Vector3& world);
    void ReleaseAt(const platform::Vector3& world);

    // Frames of 1/60 s until `condition` holds (at most `limit`); the frames run, or -1 when it never held.
    template <class Condition>
    int StepUntil(Condition condition, int limit = 600) {
        for (int frames = 1; frames <= limit; ++frames) {
            Step();
            if (condition()) return frames;
        }
        return -1;
    }

    platform::ScriptedPointer* m_Pointer = nullptr;
    FailedRecorder m_Failed;
};

}  // namespace gripling::test
