#pragma once
// The demo scene's interface: a title panel with a coin counter at the top, and at the bottom a
// panel with a progress bar, a "Play" button and a sound toggle. The button plays the claim
// sound and confetti and turns the vignette on or off; the toggle mutes the sound.
#include "engine/scene/Scene.h"

namespace engine::gl::DemoUi {

void Build(Scene& scene);

}  // namespace engine::gl::DemoUi
