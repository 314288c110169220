#pragma once
// SdlWindowBackend: the desktop WindowBackend on SDL2 (window, GL context, mouse and touch, clock, audio).
#include <functional>
#include <memory>
#include <optional>

#include "platform/device/backend.h"
#include "platform/device/pointer_transitions.h"

namespace platform {

class SdlWindowBackend final : public WindowBackend {
public:
    SdlWindowBackend();
    ~SdlWindowBackend() override;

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

    // For the GUI library's SDL backend: the SDL_Window*, its SDL_GLContext, and every event pumped.
    void* NativeWindow() const { return m_Window; }
    void* NativeGlContext() const { return m_GlContext; }
    void SetEventObserver(std::function<void(const void* sdlEvent)> observer) { m_EventObserver = std::move(observer); }

private:
    void UpdateDrawableSize();
    Vector2 ToPixels(float windowX, float windowY) const;
    Vector2 FingerPixels(float shareX, float shareY) const;

    void* m_Window = nullptr;     // SDL_Window*
    void* m_GlContext = nullptr;  // SDL_GLContext
    int m_DrawableWidth = 0, m_DrawableHeight = 0;
    int m_WindowWidth = 0, m_WindowHeight = 0;
    bool m_VideoStarted = false;

    PointerTransitions m_Pointer;
    std::optional<long long> m_Finger;  // the finger that acts as the pointer

    std::function<void(const void*)> m_EventObserver;
    unsigned int m_AudioDevice = 0;
    std::unique_ptr<std::pair<AudioCallback, int>> m_Audio;  // the callback and the channel count
};

}  // namespace platform
