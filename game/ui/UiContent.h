#pragma once
// The interface of the game scene, built in code: the in-game canvas (coin display top right,
// the level caption and the retry and settings buttons under it, the tap-to-skip button above
// the boosters' row) and the pop-up canvas over it (boss start and quit panels, win, boss win and
// fail panels, the settings pop-up). The top left and top centre belong to the task icons and
// the bottom 15 % to the boosters. Laid out for a 1080 x 1920 portrait reference; every button
// is 140 units tall, every text 40 to 72 points.
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"

namespace game {

class FailPanel;
class InGamePanel;
class WinPanel;

namespace UiContent {

inline constexpr int MainCanvasSortOrder = 0;
inline constexpr int PopUpCanvasSortOrder = 100;

// Builds the interface and hands its pieces to the services below `container`. Also makes the
// scene's event system when there is none.
void Install(engine::Scene& scene, engine::GameObject& container);

// The parts, each under `popUps` (the pop-up canvas).
WinPanel* BuildWinPanel(engine::Scene& scene, engine::Transform& popUps);
FailPanel* BuildFailPanel(engine::Scene& scene, engine::Transform& popUps, InGamePanel& inGame);

}  // namespace UiContent
}  // namespace game
