#pragma once
// What a creature in play must never do, checked frame by frame through the engine: a part (the body or a limb)
// that is not a number, inside a wall deeper than a contact allows, outside the room, faster than its speed
// limit, or further from where it was one frame ago than that speed allows (a teleport); and no limb the game
// holds or walks may have its target inside a wall. The rules come from the creature's own speeds: a limb walks at most at
// the fastest limb speed, a free part is held to its rigid body's speed limit, and a frame of 1/60 s runs at
// most one physics step of 1/50 s.
//
// The walls are the scene's box colliders on the wall layer, read once when the check is made (the rooms
// these tests play in do not move); a part is a sphere of its own sphere collider's radius.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "character/character_root.h"
#include "platform/core/math.h"
#include "platform/scene/engine.h"

namespace gripling::test {

struct RoomBounds {
    float left, right, bottom, top;  // the inner faces of the room's walls
};

class CreaturePlay {
public:
    // How deep a part may lie in a wall: what a contact between two bodies leaves for a step or two.
    static constexpr float kContactTolerance = 0.1f;

    CreaturePlay(platform::Engine& engine, Main::Control::CharacterRoot& root, RoomBounds room);

    // After each frame: every rule above, with the part, the frame and what was wrong named on failure.
    ::testing::AssertionResult CheckFrame();

    // The most a part may move in a physics step beyond its speed: the rope correction of one step (10 units
    // per second) and what a contact pushes out.
    static constexpr float kCorrectionPerStep = 0.2f + kContactTolerance;

    // The deepest any part lay in a wall, the longest step any part made in one frame and the highest speed,
    // so far.
    float DeepestInWall() const { return m_Deepest; }
    float LongestStep() const { return m_Longest; }
    float HighestSpeed() const { return m_Fastest; }
    // How far a sphere at `centre` lies in the nearest wall (negative: clear of all walls by that much).
    float Depth(const platform::Vector3& centre, float radius, std::string* wall = nullptr) const;

private:
    struct Part {
        platform::Ref<Main::Control::Part> part;
        float radius = 0;
        platform::Vector3 last{0.0f};
        // The fastest it may go: the fastest limb speed of the creature, or its rigid body's speed limit
        // when that is higher (a free part swung on its rope outruns the limbs, as the tip of a whip does).
        float speedLimit = 0;
    };
    struct Wall {
        std::string name;
        platform::Vector3 centre{0.0f};
        platform::Quaternion toBox{1, 0, 0, 0};  // world directions into the box's axes
        platform::Vector3 half{0.0f};            // half sizes in world units
    };

    Main::Control::CharacterRoot& m_Root;
    RoomBounds m_Room;
    std::vector<Part> m_Parts;
    std::vector<Wall> m_Walls;
    float m_Deepest = -1e9f;
    float m_Longest = 0;
    float m_Fastest = 0;
    bool m_First = true;
};

}  // namespace gripling::test
