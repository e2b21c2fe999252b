#pragma once
// The screen-wide effects drawn over the 3D scene, below the user interface. Plain state the game
// animates (the vignette that warns of a nearly full board); the window backend reads it every
// frame and headless runs keep it untouched. Class-wide, so it outlives a scene reload: the game
// sets it again when a level starts.
#include "engine/math/Vector.h"

namespace engine {

class PostProcess {
public:
    // 0 draws no vignette; 1 darkens the corners fully to the vignette colour.
    static float VignetteIntensity() { return _vignetteIntensity; }
    static void SetVignetteIntensity(float intensity) { _vignetteIntensity = Clamp01(intensity); }
    static Color VignetteColor() { return _vignetteColor; }
    static void SetVignetteColor(Color color) { _vignetteColor = color; }
    // How far in from the corners the darkening reaches: 0 a thin rim, 1 up to the centre.
    static float VignetteSmoothness() { return _vignetteSmoothness; }
    static void SetVignetteSmoothness(float smoothness) {
        _vignetteSmoothness = Clamp01(smoothness);
    }
    // Back to no effect (a fresh engine, tests).
    static void Reset();

private:
    static inline float _vignetteIntensity = 0;
    static inline Color _vignetteColor = Color::Hex(0xb01818);
    static inline float _vignetteSmoothness = 0.45f;
};

}  // namespace engine
