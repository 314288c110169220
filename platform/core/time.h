#pragma once
// Game time. One clock drives the frame: the real clock in a window, a simulated clock (every frame exactly
// 1/60 s) in headless runs and tests. Scaled time follows `TimeScale`; physics steps are `FixedDeltaTime`.
#include <cstdint>

namespace platform {

class Time {
public:
    static float TimeScale() { return s_TimeScale; }
    static void SetTimeScale(float scale);
    // Length of one physics step in seconds (0 pauses physics).
    static float FixedDeltaTime() { return s_FixedDeltaTime; }
    static void SetFixedDeltaTime(float seconds);
    // Largest scaled time one frame may feed to the fixed-step accumulator.
    static float MaximumDeltaTime() { return s_MaximumDeltaTime; }

    static double GameTime() { return s_GameTime; }          // scaled seconds since the run began
    static double UnscaledTime() { return s_UnscaledTime; }  // unscaled seconds since the run began
    // Scaled length of this frame; inside fixed-step callbacks, the fixed step.
    static float DeltaTime() { return s_InFixedStep ? s_FixedDeltaTime : s_DeltaTime; }
    static float UnscaledDeltaTime() { return s_UnscaledDeltaTime; }
    static std::int64_t FrameCount() { return s_FrameCount; }
    // True while fixed-step callbacks run (DeltaTime then reads the fixed step).
    static bool InFixedStep() { return s_InFixedStep; }

    // Frame loop only.
    static void BeginFrame(float unscaledDelta);
    static void SetInFixedStep(bool inFixedStep) { s_InFixedStep = inFixedStep; }
    // Back to the start-of-run values (tests, a new engine).
    static void Reset();

private:
    static inline float s_TimeScale = 1.0f;
    static inline float s_FixedDeltaTime = 0.02f;
    static inline float s_MaximumDeltaTime = 1.0f / 3.0f;
    static inline double s_GameTime = 0;
    static inline double s_UnscaledTime = 0;
    static inline float s_DeltaTime = 0;
    static inline float s_UnscaledDeltaTime = 0;
    static inline std::int64_t s_FrameCount = 0;
    static inline bool s_InFixedStep = false;
};

// Where frame lengths come from.
class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since the previous call (the first call returns one nominal frame).
    virtual float NextFrameSeconds() = 0;
};

// Every frame lasts exactly `frameSeconds` (headless runs and tests are pure functions of their input).
class SimulatedClock final : public Clock {
public:
    explicit SimulatedClock(float frameSeconds = 1.0f / 60.0f) : m_FrameSeconds(frameSeconds) {}
    float NextFrameSeconds() override { return m_FrameSeconds; }

private:
    float m_FrameSeconds;
};

class RealClock final : public Clock {
public:
    float NextFrameSeconds() override;

private:
    std::int64_t m_LastNanoseconds = -1;
};

}  // namespace platform
