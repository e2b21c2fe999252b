#pragma once
// The tutorial's scene content: the tutorial canvas between the in-game interface and the
// pop-ups, its fading panel with the instruction text on a soft panel where the task bar sits
// (the first tutorial hides the tasks), the arrows' holder, the hand and arrow templates, the
// rotation tutorial's text on its fading background beside the rotate button, and the tutorial
// level. The shipped scene has the tutorials on.
#include "engine/scene/Scene.h"

namespace game {

namespace TutorialContent {

inline constexpr int TutorialCanvasSortOrder = 50;

// Wires the content into the tutorial service below `container`; the play content (camera) and
// the in-game interface (rotate button) must be built already.
void Install(engine::Scene& scene, engine::GameObject& container);

}  // namespace TutorialContent
}  // namespace game
