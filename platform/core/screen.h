#pragma once
// The screen as the game sees it: its size in pixels (set by the window backend, or by the headless run)
// and whether the device may dim or lock for inactivity.
namespace platform {

class Screen {
public:
    static int Width() { return s_Width; }
    static int Height() { return s_Height; }
    static void SetSize(int width, int height) {
        s_Width = width;
        s_Height = height;
    }
    static bool SleepEnabled() { return s_SleepEnabled; }
    static void SetSleepEnabled(bool enabled) { s_SleepEnabled = enabled; }

private:
    static inline int s_Width = 540;
    static inline int s_Height = 960;
    static inline bool s_SleepEnabled = true;
};

}  // namespace platform
