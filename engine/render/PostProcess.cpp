/*
 * Restores the same vignette values that the header's initialisers give.
 */
#include "engine/render/PostProcess.h"

namespace engine {

void PostProcess::Reset() {
    _vignetteIntensity = 0;
    _vignetteColor = Color::Hex(0xb01818);
    _vignetteSmoothness = 0.45f;
}

}  // namespace engine
