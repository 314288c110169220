#pragma once
// OffscreenTarget: a colour and depth framebuffer of a given size, bound for drawing while the object lives
// (screenshots, benchmarks). Multisampled, with a plain one it resolves into, unless the renderer runs on the CPU
// (see IsSoftwareRenderer), as the window does. Needs a current GL context.
#include <cstdint>
#include <vector>

namespace platform {

class OffscreenTarget {
public:
    // Binds the target for drawing. Throws NotSupportedException when the driver cannot make it.
    OffscreenTarget(int width, int height);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    void Bind();
    // Resolves the samples (if any) and reads the pixels, rows from the top, alpha opaque.
    std::vector<std::uint8_t> Read();

private:
    unsigned int m_Buffers[3] = {};
    unsigned int m_Framebuffers[2] = {};
    int m_Width = 0, m_Height = 0;
    int m_Samples = 0;
};

}  // namespace platform
