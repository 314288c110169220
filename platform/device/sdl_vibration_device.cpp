// The desktop's vibration: the first game controller with a rumble motor, else the first haptic device that
// can rumble. SDL's controller and haptic subsystems start at the first request and stop with the device;
// devices plugged in later are found at the next request.
#include <SDL.h>

#include <string>

#include "platform/device/vibration.h"

namespace platform {
namespace {

// Keeps an opened device between requests, so a repeated rumble does not search again. A null
// handle means that no usable device has been found so far.
class SdlVibrationDevice final : public VibrationDevice {
public:
    ~SdlVibrationDevice() override {
        // The handles belong to the subsystems, so they are closed before those stop.
        if (m_Controller) SDL_GameControllerClose(m_Controller);
        if (m_Haptic) SDL_HapticClose(m_Haptic);
        if (m_Started) SDL_QuitSubSystem(kSubsystems);
    }

    // Returns a description of what rumbled, or an empty string when nothing did. A controller
    // that refuses the rumble falls through to the haptic device.
    std::string Rumble(float strength, int milliseconds) override {
        if (!Start()) return {};
        const auto duration = static_cast<Uint32>(milliseconds);
        if (OpenController()) {
            // Clamped first because a strength above 1 would not fit in 16 bits; 0.5 becomes
            // 32767. Both motors get the same level.
            const auto level = static_cast<Uint16>(Clamp01(strength) * 65535.0f);
            if (SDL_GameControllerRumble(m_Controller, level, level, duration) == 0)
                return std::string("the controller '") + Name(SDL_GameControllerName(m_Controller)) + "'";
        }
        if (OpenHaptic() && SDL_HapticRumblePlay(m_Haptic, Clamp01(strength), duration) == 0)
            return std::string("the haptic device '") + Name(SDL_HapticName(SDL_HapticIndex(m_Haptic))) + "'";
        return {};
    }

private:
    static constexpr Uint32 kSubsystems = SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC;

    static float Clamp01(float value) { return value < 0 ? 0.0f : value > 1 ? 1.0f : value; }
    static const char* Name(const char* name) { return name ? name : "unnamed"; }

    bool Start() {
        // A failed start leaves the flag false, so the next request tries again.
        if (!m_Started) m_Started = SDL_InitSubSystem(kSubsystems) == 0;
        return m_Started;
    }

    bool OpenController() {
        // A controller that was unplugged is closed and the search starts over, which may find
        // another one.
        if (m_Controller && SDL_GameControllerGetAttached(m_Controller)) return true;
        if (m_Controller) SDL_GameControllerClose(m_Controller);
        m_Controller = nullptr;
        for (int index = 0; index < SDL_NumJoysticks(); ++index) {
            // Joystick indexes also cover devices that SDL cannot treat as game controllers.
            if (!SDL_IsGameController(index)) continue;
            SDL_GameController* controller = SDL_GameControllerOpen(index);
            if (controller && SDL_GameControllerHasRumble(controller)) {
                m_Controller = controller;
                return true;
            }
            // Opened only to ask about its rumble, so it is closed again before the next one.
            if (controller) SDL_GameControllerClose(controller);
        }
        return false;
    }

    bool OpenHaptic() {
        if (m_Haptic) return true;
        for (int index = 0; index < SDL_NumHaptics(); ++index) {
            SDL_Haptic* haptic = SDL_HapticOpen(index);
            // SDL needs SDL_HapticRumbleInit to succeed before SDL_HapticRumblePlay, so a device
            // counts as found only after that.
            if (haptic && SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) {
                m_Haptic = haptic;
                return true;
            }
            if (haptic) SDL_HapticClose(haptic);
        }
        return false;
    }

    bool m_Started = false;
    SDL_GameController* m_Controller = nullptr;
    SDL_Haptic* m_Haptic = nullptr;
};

}  // namespace

std::unique_ptr<VibrationDevice> CreateDefaultVibrationDevice() { return std::make_unique<SdlVibrationDevice>(); }

}  // namespace platform
