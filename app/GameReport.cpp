/*
 * Builds the report by resolving the game's services from the current scene's container. The
 * manager tells whether a level is being played, but how it ended is known only from its events,
 * which OutcomeWatch subscribes to and remembers. Follow must therefore have seen the manager
 * before the level ends, and GameReport takes the watch to fill in the state.
 */
#include "app/GameReport.h"

#include "engine/scene/SceneManager.h"
#include "game/app/GameContainer.h"
#include "game/app/GameManager.h"
#include "game/board/BoardJson.h"
#include "game/board/GridService.h"
#include "game/play/HexTileDragController.h"
#include "game/spawn/HexTileManager.h"
#include "game/tutorial/TutorialService.h"

namespace {

// The scene's container once the game has started in it.
game::GameContainer* StartedContainer() {
    // The container can be in the scene before it has a service locator; until then callers get
    // null and treat the game as not started.
    auto* container = engine::CurrentScene().FindObjectOfType<game::GameContainer>();
    return container && container->GetServiceLocator() ? container : nullptr;
}

}  // namespace

void OutcomeWatch::Follow() {
    game::GameContainer* container = StartedContainer();
    game::GameManager* manager = container ? container->Resolve<game::GameManager>() : nullptr;
    // Runs every frame, so a manager already followed is skipped; otherwise its handlers would
    // pile up. A different manager gets fresh handlers and clears the old outcome.
    if (!manager || manager == _manager) return;
    _manager = manager;
    _outcome = nullptr;
    manager->onGameWon.Add(_life, [this] { _outcome = "won"; });
    manager->onGameFail.Add(_life, [this] { _outcome = "failed"; });
}

const char* OutcomeWatch::State() const {
    // A level in play outranks a remembered outcome. With neither, the state reads "paused".
    if (_manager && _manager->IsPlaying()) return _manager->IsPaused() ? "paused" : "playing";
    return _outcome ? _outcome : "paused";
}

int ReportedLevelNumber() {
    game::GameContainer* container = StartedContainer();
    auto* manager = container ? container->Resolve<game::GameManager>() : nullptr;
    auto level = manager ? manager->CurrentLevel() : nullptr;
    if (!level) return 0;
    auto* tutorials = container->Resolve<game::TutorialService>();
    if (tutorials && tutorials->IsOnTutorialLevel()) return 0;
    // Both indices count from zero, but a boss level uses its own: boss index 5 is reported as 6,
    // whatever the manager's index.
    return level->IsBossLevel ? level->Index + 1 : manager->LevelIndex() + 1;
}

std::optional<nlohmann::ordered_json> GameReport(const OutcomeWatch& outcome) {
    game::GameContainer* container = StartedContainer();
    auto* manager = container ? container->Resolve<game::GameManager>() : nullptr;
    if (!manager || !manager->CurrentLevel()) return std::nullopt;
    auto* tutorials = container->Resolve<game::TutorialService>();
    auto* drag = container->Resolve<game::HexTileDragController>();
    const std::string tutorial = tutorials ? tutorials->RunningTutorialId() : std::string();
    nlohmann::ordered_json report;
    report["level"] = ReportedLevelNumber();
    // A default-made JSON value is null, so no running tutorial prints null and not "".
    report["tutorial"] =
        tutorial.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(tutorial);
    report["state"] = outcome.State();
    report["seed"] = container->Resolve<game::HexTileManager>()->Seed();
    report["moves"] = drag ? drag->MoveCount() : 0;
    report["cells"] = game::BoardCellsJson(*container->Resolve<game::GridService>());
    return report;
}
