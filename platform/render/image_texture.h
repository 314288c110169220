#pragma once
// ImageTexture: the Texture of draw_2d.h, pixels kept on the CPU and uploaded by the 2D renderer on first draw.
#include <cstdint>
#include <vector>

#include "platform/render/draw_2d.h"

namespace platform {

class ImageTexture final : public Texture {
public:
    ImageTexture(int width, int height, std::vector<std::uint8_t> rgba)
        : m_Width(width), m_Height(height), m_Rgba(std::move(rgba)) {}
    int Width() const override { return m_Width; }
    int Height() const override { return m_Height; }
    const std::vector<std::uint8_t>& Rgba() const { return m_Rgba; }

    // GPU copy, owned by the 2D renderer of the context that made it.
    unsigned int texture = 0;
    std::uint64_t contextGeneration = 0;

private:
    int m_Width;
    int m_Height;
    std::vector<std::uint8_t> m_Rgba;
};

}  // namespace platform
