#pragma once
// Vibration: the device's short buzz. Where the device has something that vibrates (a game controller or a
// haptic device with a rumble motor, through SDL) it rumbles; where it has none it writes one log line; a
// headless run touches no device at all. Every call is counted, so a test reads how often the game asked.
// One per engine, made on first use like the engine's other services.
//
//   platform::Vibration::Vibrate();                   // where the game vibrates
//   platform::Vibration::Current().CallCount();       // tests
#include <memory>
#include <string>

namespace platform {

class Engine;

// What vibrates. The desktop's is SDL's (CreateDefaultVibrationDevice); a browser build would bring its own.
class VibrationDevice {
public:
    virtual ~VibrationDevice() = default;
    // Starts a rumble of `strength` (0 to 1) for `milliseconds` and returns what rumbled, or an empty text when
    // nothing here can vibrate.
    virtual std::string Rumble(float strength, int milliseconds) = 0;
};

// SDL's game controllers and haptic devices, opened when first asked.
std::unique_ptr<VibrationDevice> CreateDefaultVibrationDevice();

class Vibration {
public:
    enum class Outcome { None, Counted, Rumbled, Logged };

    static constexpr int kMilliseconds = 400;
    static constexpr float kStrength = 1.0f;

    // A headless engine gets no device; a windowed one the default device.
    explicit Vibration(Engine& engine);
    ~Vibration();
    Vibration(const Vibration&) = delete;
    Vibration& operator=(const Vibration&) = delete;

    static Vibration& Current();
    // The current engine's vibration, once.
    static void Vibrate();

    void Play();
    int CallCount() const { return m_Calls; }
    // What the latest call did: counted only (no device), rumbled, or logged (nothing vibrates here).
    Outcome LastOutcome() const { return m_LastOutcome; }
    // Replaces the device (null: none, as headless).
    void SetDevice(std::unique_ptr<VibrationDevice> device) { m_Device = std::move(device); }

private:
    std::unique_ptr<VibrationDevice> m_Device;
    int m_Calls = 0;
    Outcome m_LastOutcome = Outcome::None;
};

}  // namespace platform
