// The play-test: the game scene on the drawn level, and the way back to the editor. Every load
// of the scene (a retry, a win's reload) plays the drawn level again.
#include "editor/LevelEditorScene.h"
#include "editor/LevelEditorSession.h"
#include "engine/core/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "game/app/GameScene.h"
#include "game/level/LevelService.h"
#include "game/sim/LevelStart.h"
#include "game/ui/UiBuilder.h"

namespace editor {

namespace {

constexpr int BackCanvasSortOrder = 300;  // over the game's own pop-ups

// Esc or the BACK button returns to the editor, which lays the drawing out as it was.
class PlayTestExit final : public engine::Behaviour {
public:
    void Update() override {
        if (engine::Input::KeyDown(engine::Key::Escape)) Back();
    }
    void Back() {
        if (engine::SceneManager::HasPendingLoad()) return;
        LevelEditorSession::message = "back from the play-test";
        LevelEditorSession::messageIsGood = true;
        engine::SceneManager::LoadScene(LevelEditorSceneName);
    }
};

}  // namespace

void BuildPlayTestScene(engine::Scene& scene) {
    if (LevelEditorSession::playTestRecord)
        game::LevelService::PendingLevel = LevelEditorSession::playTestRecord->Clone();
    // A player past the first level who has seen the one-time announcements: no tutorial and
    // no unlock panel stands between the designer and the level.
    game::SetStoredLevelCounter(1);
    game::MarkAnnouncementsSeen();
    game::BuildGameScene(scene);

    using namespace game::UiBuilder;
    engine::GameObject* canvasObject = scene.Create("PlayTestCanvas");
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->SetReferenceResolution({1080, 1920});
    canvas->SetSortOrder(BackCanvasSortOrder);
    auto* exit = canvasObject->AddComponent<PlayTestExit>();
    Place corner{.anchorMin = {0, 0},
                 .anchorMax = {0, 0},
                 .pivot = {0, 0},
                 .position = {24, 24},
                 .size = {200, 90}};
    LabelledButton back = MakeButton(scene, canvasObject->transform(), "PlayTestBack", corner,
                                     "BACK", Colors::Danger, SmallSize);
    back.button->onClick.Add(exit->Life(), [exit] { exit->Back(); });
}

}  // namespace editor
