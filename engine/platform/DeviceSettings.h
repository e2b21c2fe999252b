#pragma once
// Device and engine settings the game asks for at start; a backend applies what it can (the
// window keeps the screen awake and paces frames, headless runs ignore them).
namespace engine {

enum class ScreenOrientation { Portrait, Landscape };

struct DeviceSettings {
    static inline bool neverSleep = false;
    static inline bool multiTouchEnabled = true;
    static inline ScreenOrientation orientation = ScreenOrientation::Portrait;
    static inline int targetFrameRate = 60;
    static inline int vSyncCount = 1;
};

}  // namespace engine
