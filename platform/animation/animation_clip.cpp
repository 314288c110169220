/*
 * Samples keyframe curves at a given time. A caller turns a state's played seconds into clip time
 * with ClipTime, then samples each curve, which looks up the surrounding keys with FindSegment and
 * blends between them.
 */
#include "platform/animation/animation_clip.h"

#include <algorithm>
#include <cmath>

#include "platform/content/type_builder.h"

namespace platform {

void Keyframe::Reflect(TypeBuilder<Keyframe>& type) { type.Field("time", &Keyframe::time).Field("value", &Keyframe::value); }

void TransformCurve::Reflect(TypeBuilder<TransformCurve>& type) {
    type.Field("path", &TransformCurve::path)
        .Field("property", &TransformCurve::property)
        .Field("keys", &TransformCurve::keys);
}

void AnimationClip::Reflect(TypeBuilder<AnimationClip>& type) {
    type.Field("length", &AnimationClip::length).Field("loop", &AnimationClip::loop).Field("curves", &AnimationClip::curves);
}

namespace {

// The key pair around `time` and the share of the way from the first to the second.
struct Segment {
    std::size_t from;
    std::size_t to;
    float share;
};

// Needs at least one key, in ascending time order. At or outside the ends it returns the same
// index twice, meaning the key itself without blending.
Segment FindSegment(const std::vector<Keyframe>& keys, float time) {
    if (time <= keys.front().time) return {0, 0, 0.0f};
    if (time >= keys.back().time) return {keys.size() - 1, keys.size() - 1, 0.0f};
    // The time now lies strictly between the first and last key, so a later key exists and "to" is
    // at least 1. With keys at 0 and 0.2, time 0.05 gives from 0, to 1 and share 0.25.
    const auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                        [](float t, const Keyframe& key) { return t < key.time; });
    const std::size_t to = static_cast<std::size_t>(after - keys.begin());
    const std::size_t from = to - 1;
    const float span = keys[to].time - keys[from].time;
    return {from, to, span > 0.0f ? (time - keys[from].time) / span : 1.0f};
}

}  // namespace

Vector3 TransformCurve::SampleVector(float time) const {
    const Segment segment = FindSegment(keys, time);
    if (segment.from == segment.to || segment.share == 0.0f) return keys[segment.from].value;
    return glm::mix(keys[segment.from].value, keys[segment.to].value, segment.share);
}

// Reads the prepared quaternions instead of the Euler keys, so rotations must have one entry for
// each key.
Quaternion TransformCurve::SampleRotation(float time) const {
    const Segment segment = FindSegment(keys, time);
    if (segment.from == segment.to || segment.share == 0.0f) return rotations[segment.from];
    return glm::slerp(rotations[segment.from], rotations[segment.to], segment.share);
}

// At 1.25 seconds a clip of length 0.5 gives 0.25 when looping and 0.5 when not. The reduction is
// done in double, so a long-running state keeps its precision until the result becomes a float.
float AnimationClip::ClipTime(double seconds) const {
    if (length <= 0.0f) return 0.0f;
    if (!loop) return static_cast<float>(std::min(seconds, static_cast<double>(length)));
    return static_cast<float>(std::fmod(seconds, static_cast<double>(length)));
}

}  // namespace platform
