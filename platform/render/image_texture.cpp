/*
 * Makes textures from an image file or from bytes already in memory. Both ways end in an
 * ImageTexture that owns tightly packed RGBA pixels, and bad input throws rather than giving a
 * null pointer.
 */
#include "platform/render/image_texture.h"

#include <fmt/format.h>
#include <stb_image.h>

#include "platform/core/errors.h"

namespace platform {

std::shared_ptr<Texture> Texture::Load(const std::filesystem::path& file) {
    int width = 0, height = 0, channels = 0;
    // The final 4 makes stb_image deliver four channels whatever the file holds, so the copy below
    // counts 4 bytes a pixel and ignores `channels`.
    stbi_uc* pixels = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
    if (!pixels)
        throw ContentError(fmt::format("{}: cannot read the image ({})", file.string(), stbi_failure_reason()));
    std::vector<std::uint8_t> rgba(pixels, pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    stbi_image_free(pixels);
    return std::make_shared<ImageTexture>(width, height, std::move(rgba));
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<std::uint8_t> rgba) {
    // The signs are tested first because a negative size would wrap to a huge value in the casts.
    // A 2 x 3 image needs exactly 24 bytes.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        throw ArgumentException(fmt::format("Texture::FromPixels: expected {} x {} x 4 bytes, got {}", width, height,
                                            rgba.size()));
    return std::make_shared<ImageTexture>(width, height, std::move(rgba));
}

}  // namespace platform
