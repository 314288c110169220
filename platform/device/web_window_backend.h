#pragma once
// WebWindowBackend: the browser's WindowBackend. The window is the page's canvas (#canvas), sized to the page
// and the device pixel ratio; the GL context is WebGL2; the pointer comes from the mouse and the first finger on
// a touch screen; the clock is the page's; audio goes to Web Audio. The frame itself is a browser animation
// callback (web_frame_loop.h), and the canvas shows what was drawn when the callback returns.
#include <memory>
#include <optional>
#include <utility>

#include "platform/device/backend.h"
#include "platform/device/pointer_transitions.h"

namespace platform {

class WebWindowBackend final : public WindowBackend {
public:
    WebWindowBackend();
    ~WebWindowBackend() override;

    void Open(const WindowOptions& options) override;
    bool PumpEvents() override;
    RawPointerState TakePointerSample() override;
    int DrawableWidth() const override { return m_DrawableWidth; }
    int DrawableHeight() const override { return m_DrawableHeight; }
    void SwapBuffers() override;
    std::unique_ptr<Clock> CreateClock() override;
    bool OpenAudio(int sampleRate, int channels, AudioCallback callback) override;
    void SetAudioPaused(bool paused) override;
    void CloseAudio() override;

    // The browser's events, in CSS pixels of the canvas (origin top left). Public for the event callbacks.
    void OnPress(double cssX, double cssY);
    void OnMove(double cssX, double cssY);
    void OnRelease(double cssX, double cssY);
    void OnReleaseWhereItIs();
    std::optional<int>& Finger() { return m_Finger; }

private:
    void UpdateCanvasSize();
    Vector2 ToPixels(double cssX, double cssY) const;

    int m_Context = 0;  // EMSCRIPTEN_WEBGL_CONTEXT_HANDLE
    int m_DrawableWidth = 0, m_DrawableHeight = 0;
    double m_CssWidth = 0, m_CssHeight = 0;

    PointerTransitions m_Pointer;
    std::optional<int> m_Finger;  // the touch that acts as the pointer

    std::unique_ptr<std::pair<AudioCallback, int>> m_Audio;  // the callback and the channel count
};

}  // namespace platform
