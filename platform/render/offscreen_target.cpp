/*
 * Draws into renderbuffers instead of the window and hands the picture back as bytes. The
 * constructor picks a sample count, and that choice decides whether Read takes pixels straight
 * from the drawing framebuffer or first resolves them into a second one. Construction and Read
 * both leave the drawing framebuffer bound, so drawing can go on after a read.
 */
#include "platform/render/offscreen_target.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>

#include "platform/core/errors.h"
#include "platform/device/gl_api.h"

namespace platform {

OffscreenTarget::OffscreenTarget(int width, int height) : m_Width(width), m_Height(height) {
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // At most 4 samples, fewer if the driver's limit is lower; 0 selects the plain path
    // throughout.
    m_Samples = IsSoftwareRenderer() ? 0 : std::min(4, static_cast<int>(maxSamples));
    // Allocates for whichever renderbuffer is bound at the time, so each call must follow its
    // bind. Colour and depth share it because a framebuffer is complete only if its attachments
    // have equal sample counts.
    auto storage = [this](GLenum format) {
        if (m_Samples > 0)
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, m_Samples, format, m_Width, m_Height);
        else
            glRenderbufferStorage(GL_RENDERBUFFER, format, m_Width, m_Height);
    };
    // Without multisampling the drawing target is read directly and the third buffer stays unused.
    glGenRenderbuffers(3, m_Buffers);
    glBindRenderbuffer(GL_RENDERBUFFER, m_Buffers[0]);
    storage(GL_RGBA8);
    glBindRenderbuffer(GL_RENDERBUFFER, m_Buffers[1]);
    storage(GL_DEPTH24_STENCIL8);
    glGenFramebuffers(2, m_Framebuffers);
    if (m_Samples > 0) {
        glBindRenderbuffer(GL_RENDERBUFFER, m_Buffers[2]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffers[1]);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_Buffers[2]);
    }
    // Bound after the resolve framebuffer, so that the check below tests this one and it stays
    // bound for drawing.
    glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffers[0]);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_Buffers[0]);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_Buffers[1]);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        // The destructor does not run when a constructor throws, so the GL objects are released
        // here.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(2, m_Framebuffers);
        glDeleteRenderbuffers(3, m_Buffers);
        throw NotSupportedException(fmt::format("offscreen rendering: cannot make a {} x {} framebuffer", width, height));
    }
}

OffscreenTarget::~OffscreenTarget() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(2, m_Framebuffers);
    glDeleteRenderbuffers(3, m_Buffers);
}

void OffscreenTarget::Bind() { glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffers[0]); }

std::vector<std::uint8_t> OffscreenTarget::Read() {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_Framebuffers[0]);
    if (m_Samples > 0) {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_Framebuffers[1]);
        // glReadPixels cannot read a multisampled framebuffer; the blit averages the samples into
        // the plain one. Source and target rectangles must be the same size for such a blit.
        glBlitFramebuffer(0, 0, m_Width, m_Height, 0, 0, m_Width, m_Height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_Framebuffers[1]);
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    const std::size_t row = static_cast<std::size_t>(m_Width) * 4;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(m_Height));
    glReadPixels(0, 0, m_Width, m_Height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<std::uint8_t> topDown(bottomUp.size());
    // GL's first row is the bottom one. With a height of 3, output row 0 comes from row 2 and row
    // 2 from row 0.
    for (int y = 0; y < m_Height; ++y)
        std::memcpy(&topDown[static_cast<std::size_t>(y) * row],
                    &bottomUp[static_cast<std::size_t>(m_Height - 1 - y) * row], row);
    // The frame is opaque, whatever blending left in the alpha channel.
    for (std::size_t i = 3; i < topDown.size(); i += 4) topDown[i] = 255;
    // The resolve changed the read and draw bindings; this sets both back to the drawing
    // framebuffer.
    Bind();
    return topDown;
}

}  // namespace platform
