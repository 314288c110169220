/*
 * Play counts each request before it looks at the device, then records what became of it. Vibrate
 * reaches it through the current engine's service, and the log line follows from whether Rumble
 * names something.
 */
#include "platform/device/vibration.h"

#include <fmt/format.h>

#include "platform/core/log.h"
#include "platform/scene/engine.h"

namespace platform {

Vibration::Vibration(Engine& engine) {
    if (!engine.Options().headless) m_Device = CreateDefaultVibrationDevice();
}

Vibration::~Vibration() = default;

Vibration& Vibration::Current() { return Engine::Current().Service<Vibration>(); }

void Vibration::Vibrate() { Current().Play(); }

void Vibration::Play() {
    ++m_Calls;
    // A null device, as in a headless run, ends here: counted, with no log line.
    if (!m_Device) {
        m_LastOutcome = Outcome::Counted;
        return;
    }
    const std::string rumbled = m_Device->Rumble(kStrength, kMilliseconds);
    if (rumbled.empty()) {
        m_LastOutcome = Outcome::Logged;
        log::Info(fmt::format("Vibration: nothing on this device can vibrate (a buzz of {} ms was asked for)",
                              kMilliseconds));
    } else {
        m_LastOutcome = Outcome::Rumbled;
        log::Info(fmt::format("Vibration: {} rumbles for {} ms", rumbled, kMilliseconds));
    }
}

}  // namespace platform
