/*
 * Redraws the latest frame into an offscreen target and either returns its pixels or stores them
 * as a PNG. The capture draws the scene, then the 2D commands, then the GUI, so that each layer
 * lands on top of the one before. Writing to a file builds on the same capture, so both need a
 * current Engine with its services still alive.
 */
#include "platform/render/screenshot.h"

#include <fmt/format.h>
#include <stb_image_write.h>

#include <algorithm>

#include "platform/core/errors.h"
#include "platform/core/file_io.h"
#include "platform/core/screen.h"
#include "platform/render/draw_list_2d.h"
#include "platform/render/offscreen_target.h"
#include "platform/render/render_device.h"
#include "platform/render/scene_frame.h"
#include "platform/scene/engine.h"

namespace platform {

ScreenshotImage::Pixel ScreenshotImage::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height)
        throw ArgumentOutOfRangeException(fmt::format("pixel ({}, {}) is outside the {} x {} image", x, y, width, height));
    // Rows are packed without padding, four bytes a pixel: in an image 10 wide, pixel (3, 2)
    // starts at byte (2 * 10 + 3) * 4 = 92.
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

ScreenshotImage CaptureScreenshot() {
    Engine& engine = Engine::Current();
    RenderDevice& device = engine.Service<RenderDevice>();
    device.EnsureGpu();

    // The lambda bounds the life of the scope object: it ends once the scene is gathered, before
    // anything is drawn.
    const SceneFrame frame = [&engine] {
        const BetweenStepsScope between(*engine.Systems().physics, engine.FixedStepBlend());
        return CollectSceneFrame(Screen::Width(), Screen::Height());
    }();
    ScreenshotImage image;
    // At least 1 x 1, so that a screen of size zero still yields a pixel.
    image.width = std::max(frame.width, 1);
    image.height = std::max(frame.height, 1);
    OffscreenTarget target(image.width, image.height);
    device.Scene().Draw(frame);
    device.Canvas().Draw(engine.Service<DrawList2D>().Commands(), image.width, image.height);
    engine.Systems().gui->DrawLastPass();
    image.rgba = target.Read();
    return image;
}

void WriteScreenshot(const std::filesystem::path& file) {
    const ScreenshotImage image = CaptureScreenshot();
    // Encoded in memory and written beside the target, then renamed over it: a full disk never leaves a cut PNG.
    std::string png;
    const auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
    };
    if (!stbi_write_png_to_func(append, &png, image.width, image.height, 4, image.rgba.data(), image.width * 4))
        throw InvalidOperationException(fmt::format("cannot encode the screenshot {}", file.string()));
    try {
        WriteFileAtomically(file, png);
    } catch (const FileError& error) {
        // Turned into the exception type that the header promises to callers.
        throw InvalidOperationException(fmt::format("cannot write the screenshot: {}", error.what()));
    }
}

}  // namespace platform
