#include "screens/store/shape_textures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace Main::store::shapes {
namespace {

constexpr int kSize = 128;
constexpr int kSamples = 4;  // per axis, per pixel: coverage for the anti-aliased edge

// A white texture whose alpha is the coverage of `inside` (x, y from -1 to 1, y up) and whose grey level is
// `shade` at the pixel's centre.
std::shared_ptr<platform::Texture> Make(const std::function<bool(float, float)>& inside,
                                        const std::function<float(float, float)>& shade) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kSize) * kSize * 4);
    for (int row = 0; row < kSize; ++row) {
        for (int column = 0; column < kSize; ++column) {
            int covered = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    const float x = (static_cast<float>(column) + (static_cast<float>(sx) + 0.5f) / kSamples) /
                                        kSize * 2.0f - 1.0f;
                    const float y = 1.0f - (static_cast<float>(row) + (static_cast<float>(sy) + 0.5f) / kSamples) /
                                               kSize * 2.0f;
                    if (inside(x, y)) ++covered;
                }
            const float cx = (static_cast<float>(column) + 0.5f) / kSize * 2.0f - 1.0f;
            const float cy = 1.0f - (static_cast<float>(row) + 0.5f) / kSize * 2.0f;
            const float grey = std::clamp(shade(cx, cy), 0.0f, 1.0f);
            const std::size_t at = (static_cast<std::size_t>(row) * kSize + static_cast<std::size_t>(column)) * 4;
            const auto level = static_cast<std::uint8_t>(std::lround(grey * 255.0f));
            rgba[at] = rgba[at + 1] = rgba[at + 2] = level;
            rgba[at + 3] = static_cast<std::uint8_t>(covered * 255 / (kSamples * kSamples));
        }
    }
    return platform::Texture::FromPixels(kSize, kSize, std::move(rgba));
}

float White(float, float) { return 1.0f; }

}  // namespace

const std::shared_ptr<platform::Texture>& ShadedDisc() {
    static const auto texture = Make([](float x, float y) { return x * x + y * y <= 1.0f; },
                                     [](float x, float y) {
                                         // A sphere lit from the upper left and the front: bright there, a
                                         // little darker toward the lower right rim.
                                         const float z = std::sqrt(std::max(0.0f, 1.0f - x * x - y * y));
                                         const float light = (-0.45f * x + 0.55f * y + 0.70f * z);
                                         return 0.72f + 0.30f * std::max(light, 0.0f);
                                     });
    return texture;
}

const std::shared_ptr<platform::Texture>& Ring(float innerFraction) {
    static std::array<std::shared_ptr<platform::Texture>, 33> rings;
    const int step = std::clamp(static_cast<int>(std::lround(innerFraction * 32.0f)), 0, 32);
    auto& ring = rings[static_cast<std::size_t>(step)];
    if (!ring) {
        const float inner = static_cast<float>(step) / 32.0f;
        ring = Make(
            [inner](float x, float y) {
                const float distance = x * x + y * y;
                return distance <= 1.0f && distance >= inner * inner;
            },
            White);
    }
    return ring;
}

const std::shared_ptr<platform::Texture>& Triangle() {
    // Base along the bottom edge, tip at the top middle.
    static const auto texture =
        Make([](float x, float y) { return y >= -1.0f && std::abs(x) <= (1.0f - y) * 0.5f; }, White);
    return texture;
}

}  // namespace Main::store::shapes
