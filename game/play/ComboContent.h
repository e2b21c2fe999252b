#pragma once
// The combo's scene content: its label on the main canvas, a little above the board's middle,
// and the colours it takes by combo number.
namespace engine {
class Scene;
}

namespace game {

class ComboService;

// Puts the label on the root canvas "MainCanvas", making that canvas if the scene has none yet.
void InstallComboContent(engine::Scene& scene, ComboService& combo);

}  // namespace game
