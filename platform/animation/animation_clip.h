#pragma once
// Keyframed transform clips: curves of local position, local rotation or local scale on a transform found by
// its path below the animator's object ("" is the animator's own object, "Jaw/Tip" a descendant). Keys are
// linear in between (rotations along the shortest way); rotation keys are Euler degrees in content.
//
//   {"length": 0.4, "loop": false, "curves": [
//     {"path": "Jaw", "property": "localRotation", "keys": [{"time": 0, "value": [0, 0, 0]},
//                                                          {"time": 0.2, "value": [25, 0, 0]}]}]}
#include <string>
#include <vector>

#include "platform/content/enum_names.h"
#include "platform/content/reflect.h"
#include "platform/core/math.h"

namespace platform {

enum class CurveProperty { LocalPosition, LocalRotation, LocalScale };

struct Keyframe {
    float time = 0;
    Vector3 value{0.0f};  // a position, a scale, or a rotation in Euler degrees

    static void Reflect(TypeBuilder<Keyframe>& type);
};

struct TransformCurve {
    std::string path;
    CurveProperty property = CurveProperty::LocalPosition;
    std::vector<Keyframe> keys;
    std::vector<Quaternion> rotations;  // the keys as rotations (filled when the controller is checked)

    static void Reflect(TypeBuilder<TransformCurve>& type);

    // The value at `time` (clamped to the keys' span). Needs at least one key.
    Vector3 SampleVector(float time) const;
    Quaternion SampleRotation(float time) const;
};

struct AnimationClip {
    float length = 0;  // seconds; 0 takes the last key's time
    bool loop = false;
    std::vector<TransformCurve> curves;

    static void Reflect(TypeBuilder<AnimationClip>& type);

    // The clip's time for a state that has played `seconds` (wrapped when looping, else held at the end).
    float ClipTime(double seconds) const;
};

}  // namespace platform

GRIPLING_ENUM_NAMES(platform::CurveProperty, {platform::CurveProperty::LocalPosition, "localPosition"},
                    {platform::CurveProperty::LocalRotation, "localRotation"},
                    {platform::CurveProperty::LocalScale, "localScale"})
