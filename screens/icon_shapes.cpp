/*
 * Turns each icon into a signed distance and the distance into pixel alpha. Small distance helpers
 * are joined with Union and Cut inside Distance; Coverage converts its result into a value from 0
 * to 1, and Render samples that at each pixel centre. Texture is the cached way in: it renders a
 * shape the first time it is asked for and afterwards returns the stored image. Adding a shape
 * means adding a case in Distance and keeping the shape count right.
 */
#include "screens/icon_shapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace Main::UI {
namespace {

using platform::Vector2;

constexpr float kPi = 3.14159265358979f;

// ---- Distance shapes: negative inside, in units of the icon's square ----

float Circle(Vector2 p, Vector2 centre, float radius) { return glm::length(p - centre) - radius; }

// A capsule: the segment a-b widened by `radius`.
float Segment(Vector2 p, Vector2 a, Vector2 b, float radius) {
    const Vector2 pa = p - a;
    const Vector2 ba = b - a;
    // Position of the nearest point along the segment, 0 at `a` and 1 at `b`; the clamp gives the
    // round ends. The two ends must differ, or this divides zero by zero.
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - radius;
}

float Box(Vector2 p, Vector2 centre, Vector2 half, float corner) {
    // The box is shrunk by `corner` here and grown by it again in the result, which rounds the
    // corners without changing the outer size. The first term below measures points outside the
    // shrunken box, the second those inside.
    const Vector2 q = glm::abs(p - centre) - half + Vector2(corner);
    return glm::length(glm::max(q, Vector2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - corner;
}

// A band of half-width `half` along the circle of `radius` from `fromDegrees` counter-clockwise to `toDegrees`,
// with round ends.
float Arc(Vector2 p, Vector2 centre, float radius, float half, float fromDegrees, float toDegrees) {
    const Vector2 d = p - centre;
    const float angle = std::atan2(d.y, d.x) * 180.0f / kPi;
    // Degrees travelled counter-clockwise from the start, brought into 0 to 360; the added 720
    // keeps the value given to fmod positive for the angles used here. With a start of -45 and a
    // point at 30 degrees, 795 becomes 75, which lies within a sweep of 90.
    const float along = std::fmod(angle - fromDegrees + 720.0f, 360.0f);
    if (along <= toDegrees - fromDegrees) return std::fabs(glm::length(d) - radius) - half;
    auto end = [&](float degrees) {
        const float radians = degrees * kPi / 180.0f;
        return centre + radius * Vector2(std::cos(radians), std::sin(radians));
    };
    // Beyond the sweep the nearer end point counts, which makes the round ends.
    return std::min(glm::length(p - end(fromDegrees)), glm::length(p - end(toDegrees))) - half;
}

// Any simple polygon, its corners in order.
template <std::size_t N>
float Polygon(Vector2 p, const std::array<Vector2, N>& v) {
    // Squared distances are compared throughout, so one square root at the end is enough.
    float distance = glm::dot(p - v[0], p - v[0]);
    float sign = 1.0f;
    for (std::size_t i = 0, j = N - 1; i < N; j = i, ++i) {
        const Vector2 e = v[j] - v[i];
        const Vector2 w = p - v[i];
        // Vector from the nearest point of this edge to `p`; consecutive corners must differ,
        // since the edge's squared length is the divisor.
        const Vector2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        distance = std::min(distance, glm::dot(b, b));
        const bool above = p.y >= v[i].y;
        const bool below = p.y < v[j].y;
        const bool left = e.x * w.y > e.y * w.x;
        // Each edge crossed by a horizontal ray from the point flips the sign, so an odd number of
        // crossings ends negative, meaning inside. Using >= for one end and < for the other keeps
        // a corner shared by two edges from being counted twice.
        if ((above && below && left) || (!above && !below && !left)) sign = -sign;
    }
    return sign * std::sqrt(distance);
}

// Turns counter-clockwise for positive degrees, since y points up.
Vector2 Rotate(Vector2 p, float degrees) {
    const float radians = degrees * kPi / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return Vector2(c * p.x - s * p.y, s * p.x + c * p.y);
}

float Union(float a, float b) { return std::min(a, b); }
// Negating the hole's distance swaps its inside and outside, so the maximum keeps only what is in
// the shape and not in the hole.
float Cut(float shape, float hole) { return std::max(shape, -hole); }

// ---- The icons ----

float Speaker(Vector2 p) {
    const float body = Box(p, {-0.5f, 0.0f}, {0.16f, 0.22f}, 0.05f);
    // The cone's narrow side at x -0.42 lies within the body, which reaches x -0.34, so the two
    // join without a gap.
    const float cone = Polygon(p, std::array<Vector2, 4>{Vector2(-0.42f, 0.22f), Vector2(-0.06f, 0.56f),
                                                         Vector2(-0.06f, -0.56f), Vector2(-0.42f, -0.22f)});
    return Union(body, cone);
}

float Phone(Vector2 p) {
    const float outer = Box(p, {0.0f, 0.0f}, {0.3f, 0.56f}, 0.12f);
    // The opening sits 0.05 above centre, leaving a frame of 0.1 at the top and sides and 0.2 at
    // the bottom.
    const float screen = Box(p, {0.0f, 0.05f}, {0.2f, 0.41f}, 0.04f);
    return Cut(outer, screen);
}

float Distance(IconShape shape, Vector2 p, float pixelSize) {
    switch (shape) {
        case IconShape::Disc:
            // Half a pixel smaller than the square, so the softened edge fades to zero exactly at
            // the border instead of being clipped.
            return Circle(p, {0.0f, 0.0f}, 1.0f - pixelSize * 0.5f);
        case IconShape::Gear: {
            float gear = Circle(p, {0.0f, 0.0f}, 0.58f);
            // Turning the sample point by -45 degrees per step places the same upright tooth at
            // eight angles. A tooth starts at radius 0.52, inside the 0.58 disc, so it is
            // attached.
            for (int tooth = 0; tooth < 8; ++tooth)
                gear = Union(gear, Box(Rotate(p, -45.0f * static_cast<float>(tooth)), {0.0f, 0.72f},
                                       {0.15f, 0.2f}, 0.05f));
            return Cut(gear, Circle(p, {0.0f, 0.0f}, 0.24f));
        }
        case IconShape::SoundOn:
            return Union(Speaker(p), Union(Arc(p, {-0.1f, 0.0f}, 0.38f, 0.065f, -45.0f, 45.0f),
                                           Arc(p, {-0.1f, 0.0f}, 0.66f, 0.065f, -50.0f, 50.0f)));
        case IconShape::SoundOff:
            return Union(Speaker(p), Union(Segment(p, {0.2f, -0.22f}, {0.64f, 0.22f}, 0.075f),
                                           Segment(p, {0.2f, 0.22f}, {0.64f, -0.22f}, 0.075f)));
        case IconShape::VibrateOn: {
            float waves = Arc(p, {0.0f, 0.0f}, 0.6f, 0.06f, -28.0f, 28.0f);
            waves = Union(waves, Arc(p, {0.0f, 0.0f}, 0.8f, 0.06f, -24.0f, 24.0f));
            waves = Union(waves, Arc(p, {0.0f, 0.0f}, 0.6f, 0.06f, 152.0f, 208.0f));
            waves = Union(waves, Arc(p, {0.0f, 0.0f}, 0.8f, 0.06f, 156.0f, 204.0f));
            return Union(Phone(p), waves);
        }
        case IconShape::VibrateOff: {
            const Vector2 a{-0.66f, -0.66f};
            const Vector2 b{0.66f, 0.66f};
            // The phone is cut with a wider capsule than the stroke drawn, leaving a clear gap of
            // 0.09 on each side of it.
            return Union(Cut(Phone(p), Segment(p, a, b, 0.16f)), Segment(p, a, b, 0.07f));
        }
        case IconShape::Restart: {
            // The sweep ends at 360 degrees, the point (0.55, 0), where the arrowhead is centred
            // and points up, the way the arc is travelling. The open part from 0 to 60 degrees
            // leaves room for it.
            const float arc = Arc(p, {0.0f, 0.0f}, 0.55f, 0.1f, 60.0f, 360.0f);
            const float head = Polygon(p, std::array<Vector2, 3>{Vector2(0.28f, -0.06f), Vector2(0.82f, -0.06f),
                                                                 Vector2(0.55f, 0.32f)});
            return Union(arc, head);
        }
        case IconShape::Play:
            // Subtracting 0.06 from the distance grows the triangle by that much and rounds its
            // corners.
            return Polygon(p, std::array<Vector2, 3>{Vector2(-0.36f, -0.56f), Vector2(-0.36f, 0.56f),
                                                     Vector2(0.58f, 0.0f)}) -
                   0.06f;
        case IconShape::Check:
            return Union(Segment(p, {-0.58f, 0.02f}, {-0.18f, -0.4f}, 0.12f),
                         Segment(p, {-0.18f, -0.4f}, {0.62f, 0.45f}, 0.12f));
        case IconShape::Star: {
            std::array<Vector2, 10> points{};
            for (std::size_t k = 0; k < points.size(); ++k) {
                // Ten corners 36 degrees apart, starting at the top, alternate between the outer
                // radius 0.9 and the inner 0.4, which gives five tips.
                const float radians = (90.0f + 36.0f * static_cast<float>(k)) * kPi / 180.0f;
                const float radius = k % 2 == 0 ? 0.9f : 0.4f;
                points[k] = radius * Vector2(std::cos(radians), std::sin(radians));
            }
            return Polygon(p, points) - 0.04f;
        }
        case IconShape::Coin:
            // The hole is a ring from radius 0.61 to 0.71, leaving a rim around a solid centre.
            return Cut(Circle(p, {0.0f, 0.0f}, 0.9f), std::fabs(glm::length(p) - 0.66f) - 0.05f);
        case IconShape::Cross:
            return Union(Segment(p, {-0.5f, -0.5f}, {0.5f, 0.5f}, 0.13f),
                         Segment(p, {-0.5f, 0.5f}, {0.5f, -0.5f}, 0.13f));
        case IconShape::Lock: {
            float lock = Box(p, {0.0f, -0.28f}, {0.55f, 0.42f}, 0.1f);
            lock = Union(lock, Arc(p, {0.0f, 0.2f}, 0.32f, 0.085f, 0.0f, 180.0f));
            // The straight legs carry the half circle down from y 0.2 to 0, past the body's top
            // edge at 0.14.
            lock = Union(lock, Segment(p, {-0.32f, 0.2f}, {-0.32f, 0.0f}, 0.085f));
            lock = Union(lock, Segment(p, {0.32f, 0.2f}, {0.32f, 0.0f}, 0.085f));
            const float keyhole =
                Union(Circle(p, {0.0f, -0.2f}, 0.1f), Segment(p, {0.0f, -0.2f}, {0.0f, -0.45f}, 0.05f));
            return Cut(lock, keyhole);
        }
        case IconShape::Bag: {
            float bag = Box(p, {0.0f, -0.22f}, {0.6f, 0.52f}, 0.12f);
            const float handle = Union(Arc(p, {0.0f, 0.32f}, 0.27f, 0.075f, 0.0f, 180.0f),
                                       Union(Segment(p, {-0.27f, 0.32f}, {-0.27f, 0.2f}, 0.075f),
                                             Segment(p, {0.27f, 0.32f}, {0.27f, 0.2f}, 0.075f)));
            // The hole is cut before the handle is joined, so it can only take from the bag's
            // body.
            bag = Cut(bag, Circle(p, {0.0f, 0.06f}, 0.08f));
            return Union(bag, handle);
        }
    }
    return 1.0f;  // an unknown shape covers nothing
}

std::shared_ptr<platform::Texture> Render(IconShape shape) {
    constexpr int size = IconShapes::kSize;
    // The square is 2 units wide, so a pixel of a 128-pixel image measures 0.015625 units.
    constexpr float pixel = 2.0f / static_cast<float>(size);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size * size * 4));
    for (int row = 0; row < size; ++row)
        for (int column = 0; column < size; ++column) {
            // Rows from the top.
            const float x = -1.0f + (static_cast<float>(column) + 0.5f) * pixel;
            // Sampling is at pixel centres, with y falling as rows go down: row 0 is at 0.9921875.
            const float y = 1.0f - (static_cast<float>(row) + 0.5f) * pixel;
            const float coverage = IconShapes::Coverage(shape, x, y, pixel);
            const std::size_t at = static_cast<std::size_t>((row * size + column) * 4);
            // Colour is white even where nothing is covered, so alpha alone holds the shape and
            // the tint decides the colour.
            rgba[at] = rgba[at + 1] = rgba[at + 2] = 255;
            rgba[at + 3] = static_cast<std::uint8_t>(std::lround(coverage * 255.0f));
        }
    return platform::Texture::FromPixels(size, size, std::move(rgba));
}

// Counts from the last enumerator: a shape added after Bag is treated as unknown until this line
// names it instead.
constexpr std::size_t kShapeCount = static_cast<std::size_t>(IconShape::Bag) + 1;

}  // namespace

float IconShapes::Coverage(IconShape shape, float x, float y, float pixelSize) {
    const float distance = Distance(shape, Vector2(x, y), pixelSize);
    // A linear ramp one pixel wide: half a pixel inside gives 1, the outline itself 0.5, half a
    // pixel outside 0. `pixelSize` must be above zero.
    return std::clamp(0.5f - distance / pixelSize, 0.0f, 1.0f);
}

const std::shared_ptr<platform::Texture>& IconShapes::Texture(IconShape shape) {
    // Made on the main thread on first use and kept for the run (the renderer uploads each once per context).
    static std::array<std::shared_ptr<platform::Texture>, kShapeCount> made;
    // No case matches -1, so Distance returns 1 and every pixel gets zero alpha.
    static const std::shared_ptr<platform::Texture> empty = Render(static_cast<IconShape>(-1));
    // A negative value becomes a huge unsigned index, so the single comparison below catches both
    // ends of the range.
    const auto index = static_cast<std::size_t>(shape);
    if (index >= kShapeCount) return empty;
    if (!made[index]) made[index] = Render(shape);
    // Refers to static storage, so the reference outlives the call.
    return made[index];
}

}  // namespace Main::UI
