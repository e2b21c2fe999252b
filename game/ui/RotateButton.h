#pragma once
// The in-game button that turns the board half way round (CameraController::RotateCamera): a
// round button with a turning-arrows icon in the bottom-right corner, clear of every board
// cell, with the point the rotation tutorial's arrow shows at just below it. It takes presses
// only while the player could make a move: not during a player action or a grab, not while the
// board turns, and not while a pop-up or anything else holds the game paused, except the
// rotation tutorial that waits for this very press. On the tutorial level it is hidden: the
// hand's path and the arrows are screen points of a board that must keep still.
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace codebase {
class ServiceLocator;
}

namespace game {

class CameraController;
class GameManager;
class HexTileBoardController;
class HexTileDragController;
class PopUpService;
class TutorialService;

class RotateButton final : public engine::Behaviour {
public:
    static constexpr float Size = 150;             // canvas units, round
    static constexpr float Right = 32;             // from the right edge
    static constexpr float Bottom = 190;           // from the bottom edge, above the arrow's room
    static constexpr float DisabledAlpha = 0.45f;  // the look of a button that takes no press

    // Scene settings.
    engine::Button* button = nullptr;
    engine::CanvasGroup* look = nullptr;          // dims the whole button while it takes no press
    engine::RectTransform* arrowPoint = nullptr;  // where the rotation tutorial points

    // Binds the press to the camera's half-turn and resolves what the rule above reads.
    void Init(codebase::ServiceLocator& locator);
    // Whether a press now would be taken.
    bool CanRotate() const;
    bool IsHidden() const;
    void Update() override;

    // Builds the button under `canvas` (the in-game canvas) and hands it to `camera`.
    static RotateButton* Build(engine::Scene& scene, engine::Transform& canvas,
                               CameraController& camera);

private:
    void Refresh();

    CameraController* _camera = nullptr;
    GameManager* _gameManager = nullptr;
    HexTileBoardController* _board = nullptr;
    HexTileDragController* _drag = nullptr;
    PopUpService* _popUps = nullptr;
    TutorialService* _tutorials = nullptr;
};

}  // namespace game
