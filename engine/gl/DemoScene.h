#pragma once
// A small scene of the backend's own, shown until the game's scenes take over and used by the
// backend's tests and benchmark: a hexagonal board of cells with stacks of coloured tiles under
// a perspective camera looking down at 50 degrees, one tile hopping over (its underside shows as
// it flips), a picked-up stack with its outline, a ball with its arrow, a preview marker, a star
// trail circling the board, and a canvas with a title, a coin counter, a progress bar, a button
// (click: confetti and the claim sound) and a sound toggle.
#include <string>

#include "engine/math/Vector.h"
#include "engine/scene/Scene.h"

namespace engine::gl::DemoScene {

inline const std::string Name = "demo";
// The known pieces tests look for, by object name.
inline const std::string KnownTileName = "KnownTile";      // top tile of a still stack
inline const std::string BottomPanelName = "BottomPanel";  // the panel with the button
inline const std::string PlayButtonName = "PlayButton";
inline constexpr unsigned BottomPanelColor = 0x1f2a44;

// The palette colours, indexed like the materials "Palette 0" ... "Palette 5".
Color PaletteColor(int index);

// Registers the demo scene under Name (again after a registry reset is harmless).
void Register();
// Fills `scene`; `rings` hex rings around the centre cell, `extraTiles` more tiles spread over
// the board (the benchmark's load), some of them hopping.
void Build(Scene& scene, int rings = 3, int extraTiles = 0);

}  // namespace engine::gl::DemoScene
