/*
 * Draws the game manager's three state flags as text, reading them afresh at each GUI pass.
 */
#include "debug/examples/screen_show_example.h"

#include <string>

#include "debug/gui_display.h"
#include "levels/game_manager.h"
#include "platform/content/type_builder.h"

namespace Examples {
namespace {
std::string Flag(bool value) { return value ? "True" : "False"; }
}  // namespace

void ScreenShowExample::Reflect(platform::TypeBuilder<ScreenShowExample>&) {}

void ScreenShowExample::OnGUI() {
    using Engine::ScreenDebug::GUIDisplay;
    // The last argument is the line number; 0 to 2 stay above ExamplesLogView, which starts at 4
    // by default.
    GUIDisplay::MakeLabel("Level playing: " + Flag(GameManager::isPlaying()), 0);
    GUIDisplay::MakeLabel("Level lost: " + Flag(GameManager::isFailed()), 1);
    GUIDisplay::MakeLabel("Level win: " + Flag(GameManager::isCompleted()), 2);
}

}  // namespace Examples
