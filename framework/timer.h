#pragma once
// Timer: pausing, slowing and resuming game time. The physics step follows the time scale (0.02 s at scale 1),
// so physics slows and pauses with the game.
namespace Engine {

template <class T>
class CoreManager;

class Timer {
public:
    Timer() = delete;

    // The physics step at time scale 1.
    static constexpr float kFixedStepAtScaleOne = 0.02f;

    // The time scale ContinueGame() returns to.
    static float defaultScale() { return s_DefaultScale; }

    // Time scale 0, physics step 0.
    static void PauseGame();
    // Time scale 0.0001, physics step 0.000002 s (nearly stopped, but still ticking).
    static void PauseSlow();
    // Time scale `scale`, physics step 0.02 x `scale` s.
    static void SetTimeScale(float scale);
    // Time scale defaultScale(), physics step 0.02 x defaultScale() s.
    static void ContinueGame();

private:
    // Time scale 1 (physics step 0.02 s), default scale 1, and the screen kept awake for the whole run. Only the core manager calls it,
    // when it wakes.
    static void Initialize();
    template <class T>
    friend class CoreManager;

    static inline float s_DefaultScale = 1.0f;
};

}  // namespace Engine
