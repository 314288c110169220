#include "platform/device/web_window_backend.h"

#include <emscripten.h>
#include <emscripten/html5.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/core/errors.h"
#include "platform/core/log.h"
#include "platform/device/gl_api.h"
#include "platform/device/web_frame_loop.h"

namespace platform {
namespace {

constexpr const char* kCanvas = "#canvas";
// Beyond this many device pixels per CSS pixel the picture gets no sharper on a phone, only slower to fill.
constexpr double kMaximumPixelRatio = 3.0;

// The audio callback Web Audio pulls through (one output at a time).
std::pair<AudioCallback, int>* s_AudioBridge = nullptr;

WebWindowBackend& Backend(void* user) { return *static_cast<WebWindowBackend*>(user); }

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* user) {
    const auto x = static_cast<double>(event->targetX), y = static_cast<double>(event->targetY);
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && event->button == 0) Backend(user).OnPress(x, y);
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) Backend(user).OnMove(x, y);
    return EM_TRUE;  // no text selection, no drag of the canvas
}

// The button may come up outside the canvas (on a wide screen's margins, or off the window): heard on the
// window, where the event's position is not the canvas's, so the release is where the pointer last was on it.
EM_BOOL OnWindowMouseUp(int, const EmscriptenMouseEvent* event, void* user) {
    if (event->button == 0) Backend(user).OnReleaseWhereItIs();
    return EM_FALSE;
}

// The first finger down is the pointer until it lifts; other fingers are ignored. Every touch event is taken
// (preventDefault), so the page neither scrolls nor zooms and no mouse events are made from touches.
EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* user) {
    WebWindowBackend& backend = Backend(user);
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        if (!touch.isChanged) continue;
        const auto id = static_cast<int>(touch.identifier);
        const auto x = static_cast<double>(touch.targetX), y = static_cast<double>(touch.targetY);
        std::optional<int>& finger = backend.Finger();
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART && !finger) {
            finger = id;
            backend.OnPress(x, y);
        } else if (finger && *finger == id) {
            if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
                backend.OnMove(x, y);
            } else if (type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL) {
                backend.OnRelease(x, y);
                finger.reset();
            }
        }
    }
    return EM_TRUE;
}

EM_JS(int, WebGlRendererOfNewCanvasIsSoftware, (), {
    var gl = document.createElement("canvas").getContext("webgl2");
    if (!gl) return 0;
    var name = String(gl.getParameter(gl.RENDERER) || "");
    var info = gl.getExtension("WEBGL_debug_renderer_info");
    if (info) name += " " + gl.getParameter(info.UNMASKED_RENDERER_WEBGL);
    var lose = gl.getExtension("WEBGL_lose_context");
    if (lose) lose.loseContext();
    return /SwiftShader|llvmpipe|softpipe|Software/i.test(name) ? 1 : 0;
});

// Web Audio: a script processor pulls the mixer's 48 kHz stereo through the exported render function, with
// a linear resampler where the browser's context runs at another rate. Browsers start audio only after a
// gesture: the context resumes on the first touch, click or key.
EM_JS(int, WebAudioOpen, (int sampleRate, int channels, int framesPerBlock), {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    var context;
    try { context = new Context({sampleRate: sampleRate}); } catch (error) {
        try { context = new Context(); } catch (again) { return 0; }
    }
    var ratio = sampleRate / context.sampleRate;
    var capacity = Math.ceil(framesPerBlock * ratio) + 4;
    var buffer = _malloc(capacity * channels * 4);
    var node = context.createScriptProcessor(framesPerBlock, 0, channels);
    var carry = new Float32Array(channels);
    var fraction = 0;
    node.onaudioprocess = function(event) {
        var output = event.outputBuffer;
        var frames = output.length;
        var lanes = [];
        for (var c = 0; c < channels; ++c) lanes.push(output.getChannelData(c));
        if (ratio === 1) {
            _gripling_web_render_audio(buffer, frames);
            var samples = HEAPF32.subarray(buffer >> 2, (buffer >> 2) + frames * channels);
            for (var f = 0; f < frames; ++f)
                for (var c = 0; c < channels; ++c) lanes[c][f] = samples[f * channels + c];
            return;
        }
        var needed = Math.floor(fraction + frames * ratio) + 1;
        _gripling_web_render_audio(buffer, needed);
        var source = HEAPF32.subarray(buffer >> 2, (buffer >> 2) + needed * channels);
        var at = function(index, c) { return index === 0 ? carry[c] : source[(index - 1) * channels + c]; };
        for (var f = 0; f < frames; ++f) {
            var position = fraction + f * ratio;
            var index = Math.floor(position);
            var t = position - index;
            for (var c = 0; c < channels; ++c) lanes[c][f] = at(index, c) * (1 - t) + at(index + 1, c) * t;
        }
        var consumed = fraction + frames * ratio;
        var whole = Math.floor(consumed);
        for (var c = 0; c < channels; ++c) carry[c] = at(whole, c);
        fraction = consumed - whole;
    };
    node.connect(context.destination);
    var resume = function() { if (Module.griplingAudio && !Module.griplingAudio.paused) context.resume(); };
    ['pointerdown', 'touchend', 'mousedown', 'keydown'].forEach(function(name) {
        window.addEventListener(name, resume, true);
    });
    Module.griplingAudio = {context: context, node: node, buffer: buffer, resume: resume, paused: false};
    return 1;
});

EM_JS(void, WebAudioSetPaused, (int paused), {
    var audio = Module.griplingAudio;
    if (!audio) return;
    audio.paused = !!paused;
    if (paused) audio.context.suspend(); else audio.context.resume();
});

EM_JS(void, WebAudioClose, (), {
    var audio = Module.griplingAudio;
    if (!audio) return;
    audio.node.onaudioprocess = null;
    audio.node.disconnect();
    audio.context.close();
    _free(audio.buffer);
    ['pointerdown', 'touchend', 'mousedown', 'keydown'].forEach(function(name) {
        window.removeEventListener(name, audio.resume, true);
    });
    Module.griplingAudio = null;
});

}  // namespace

// Called by the script processor: `frames` interleaved frames of the output's channel count.
extern "C" EMSCRIPTEN_KEEPALIVE void gripling_web_render_audio(float* samples, int frames) {
    if (s_AudioBridge) s_AudioBridge->first(samples, frames);
}

// The mouse and touch callbacks, all set to `backend` or, with nullptr, all cleared: the page's pointer is heard
// by one backend at a time. A release anywhere in the window ends a press that began on the canvas.
static void ListenToPointerEvents(WebWindowBackend* backend) {
    const bool on = backend != nullptr;
    emscripten_set_mousedown_callback(kCanvas, backend, EM_TRUE, on ? OnMouse : nullptr);
    emscripten_set_mousemove_callback(kCanvas, backend, EM_TRUE, on ? OnMouse : nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, backend, EM_TRUE, on ? OnWindowMouseUp : nullptr);
    emscripten_set_touchstart_callback(kCanvas, backend, EM_TRUE, on ? OnTouch : nullptr);
    emscripten_set_touchmove_callback(kCanvas, backend, EM_TRUE, on ? OnTouch : nullptr);
    emscripten_set_touchend_callback(kCanvas, backend, EM_TRUE, on ? OnTouch : nullptr);
    emscripten_set_touchcancel_callback(kCanvas, backend, EM_TRUE, on ? OnTouch : nullptr);
}

std::unique_ptr<WindowBackend> CreateDefaultWindowBackend() { return std::make_unique<WebWindowBackend>(); }

WebWindowBackend::WebWindowBackend() = default;

WebWindowBackend::~WebWindowBackend() {
    CloseAudio();
    ListenToPointerEvents(nullptr);
    if (m_Context) emscripten_webgl_destroy_context(m_Context);
}

void WebWindowBackend::Open(const WindowOptions& options) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = options.msaaSamples > 0 ? EM_TRUE : EM_FALSE;
    attributes.premultipliedAlpha = EM_FALSE;
    attributes.preserveDrawingBuffer = EM_FALSE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    attributes.enableExtensionsByDefault = EM_TRUE;
    // The canvas's multisampling is fixed when its one context is made: a renderer on the CPU gets a context
    // without it (see IsSoftwareRenderer), as on the desktop. A throwaway canvas tells which renderer it is.
    if (attributes.antialias && WebGlRendererOfNewCanvasIsSoftware()) attributes.antialias = EM_FALSE;
    m_Context = emscripten_webgl_create_context(kCanvas, &attributes);
    if (m_Context <= 0) {
        m_Context = 0;
        throw NotSupportedException("this browser has no WebGL2");
    }
    emscripten_webgl_make_context_current(m_Context);
    NextGlContextGeneration();

    ListenToPointerEvents(this);
    UpdateCanvasSize();
    log::Info(fmt::format("Canvas {} x {} ({}, {})", m_DrawableWidth, m_DrawableHeight,
                          reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                          reinterpret_cast<const char*>(glGetString(GL_RENDERER))));
}

void WebWindowBackend::UpdateCanvasSize() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    const double ratio = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, kMaximumPixelRatio);
    const int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    const int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    m_CssWidth = cssWidth;
    m_CssHeight = cssHeight;
    if (width == m_DrawableWidth && height == m_DrawableHeight) return;
    emscripten_set_canvas_element_size(kCanvas, width, height);
    m_DrawableWidth = width;
    m_DrawableHeight = height;
}

Vector2 WebWindowBackend::ToPixels(double cssX, double cssY) const {
    // CSS pixels from the canvas's top left to drawable pixels with y up.
    const double scaleX = m_CssWidth > 0 ? m_DrawableWidth / m_CssWidth : 1;
    const double scaleY = m_CssHeight > 0 ? m_DrawableHeight / m_CssHeight : 1;
    return {static_cast<float>(cssX * scaleX), static_cast<float>(m_DrawableHeight - cssY * scaleY)};
}

void WebWindowBackend::OnPress(double cssX, double cssY) {
    m_Pointer.MoveTo(ToPixels(cssX, cssY));
    m_Pointer.Change(true);
}

void WebWindowBackend::OnMove(double cssX, double cssY) { m_Pointer.MoveTo(ToPixels(cssX, cssY)); }

void WebWindowBackend::OnRelease(double cssX, double cssY) {
    m_Pointer.MoveTo(ToPixels(cssX, cssY));
    OnReleaseWhereItIs();
}

void WebWindowBackend::OnReleaseWhereItIs() { m_Pointer.Change(false); }

bool WebWindowBackend::PumpEvents() {
    // The browser delivers events between animation frames; here only the canvas follows the page's size.
    UpdateCanvasSize();
    return true;
}

RawPointerState WebWindowBackend::TakePointerSample() { return m_Pointer.TakeSample(); }

void WebWindowBackend::SwapBuffers() {
    // The browser shows the canvas when the animation callback returns.
}

std::unique_ptr<Clock> WebWindowBackend::CreateClock() { return CreatePageClock(); }

bool WebWindowBackend::OpenAudio(int sampleRate, int channels, AudioCallback callback) {
    if (m_Audio) return true;
    m_Audio = std::make_unique<std::pair<AudioCallback, int>>(std::move(callback), channels);
    s_AudioBridge = m_Audio.get();
    // 2048 frames (43 ms at 48 kHz) a block: the script processor runs on the page's thread, between frames.
    if (!WebAudioOpen(sampleRate, channels, 2048)) {
        log::Warning("No Web Audio in this browser");
        s_AudioBridge = nullptr;
        m_Audio.reset();
        return false;
    }
    return true;
}

void WebWindowBackend::SetAudioPaused(bool paused) {
    if (m_Audio) WebAudioSetPaused(paused ? 1 : 0);
}

void WebWindowBackend::CloseAudio() {
    if (!m_Audio) return;
    WebAudioClose();
    s_AudioBridge = nullptr;
    m_Audio.reset();
}

}  // namespace platform
