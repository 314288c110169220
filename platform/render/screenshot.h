#pragma once
// Screenshots of the latest frame: its 3D scene, 2D commands and GUI pass, drawn again offscreen at the screen's
// size. Works on a machine without any display: a headless run uses no GPU while it runs, and the first capture
// makes an offscreen OpenGL context (EGL; Mesa's llvmpipe renders on the CPU). Call while the engine still runs
// (after its frames, before it is destroyed).
//
// The 3D scene is gathered when the capture is taken; after the run's frames that is the last frame's scene
// (objects destroyed during a frame already leave that frame's drawing). The 2D commands and the GUI are those
// recorded in the last frame.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace platform {

struct ScreenshotImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // rows from the top

    struct Pixel {
        std::uint8_t r, g, b, a;
    };
    // The pixel at column x and row y, counted from the top left.
    Pixel At(int x, int y) const;
};

// The latest frame's pixels. Throws NotSupportedException when no OpenGL context can be made.
ScreenshotImage CaptureScreenshot();

// Writes the latest frame as a PNG file. Throws NotSupportedException (no OpenGL) or InvalidOperationException
// naming the file when it cannot be written.
void WriteScreenshot(const std::filesystem::path& file);

}  // namespace platform
