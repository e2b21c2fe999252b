#include "app/HeadlessRun.h"

#include <cstdio>
#include <iostream>

#include "engine/core/Engine.h"
#include "engine/core/Error.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/MemoryPrefs.h"
#include "engine/storage/SqlitePrefs.h"
#include "game/app/GameContainer.h"
#include "game/app/GameManager.h"
#include "game/app/GameScene.h"
#include "game/board/BoardJson.h"
#include "game/board/GridService.h"
#include "game/sim/LevelStart.h"
#include "game/spawn/HexTileManager.h"
#include "game/tutorial/TutorialService.h"

namespace {

// Follows the game manager of each scene the run loads, noting how its level ended.
class OutcomeWatch {
public:
    void Follow(game::GameManager* manager) {
        if (!manager || manager == _manager) return;
        _manager = manager;
        _outcome = nullptr;
        manager->onGameWon.Add(_life, [this] { _outcome = "won"; });
        manager->onGameFail.Add(_life, [this] { _outcome = "failed"; });
    }
    // "playing", "paused", or how the level ended.
    const char* State() const {
        if (_manager && _manager->IsPlaying()) return _manager->IsPaused() ? "paused" : "playing";
        return _outcome ? _outcome : "paused";
    }

private:
    game::GameManager* _manager = nullptr;
    const char* _outcome = nullptr;
    engine::Lifetime _life;
};

}  // namespace

void UseHeadlessStore(const std::optional<std::filesystem::path>& dataFolder) {
    if (dataFolder)
        engine::SetCurrentPrefs(
            std::make_unique<engine::SqlitePrefs>(*dataFolder / "prefs.sqlite3"));
    else
        engine::SetCurrentPrefs(std::make_unique<engine::MemoryPrefs>());
}

void PrepareHeadlessStore(const HeadlessOptions& options) {
    UseHeadlessStore(options.dataFolder);
    if (!options.level) return;
    game::SetStoredLevelCounter(*options.level - 1);
    game::MarkTutorialsFinished();
}

int RunHeadless(const HeadlessOptions& options) {
    PrepareHeadlessStore(options);
    engine::Engine engine;
    game::RegisterGameScene();
    engine::SceneManager::LoadNow(game::GameSceneName);
    OutcomeWatch outcome;
    for (int frame = 0; frame < options.frames; ++frame) {
        engine.RunFrame();
        auto* container = engine::CurrentScene().FindObjectOfType<game::GameContainer>();
        if (container && container->GetServiceLocator())
            outcome.Follow(container->Resolve<game::GameManager>());
    }
    auto* container = engine::CurrentScene().FindObjectOfType<game::GameContainer>();
    if (container && !container->GetServiceLocator()) container = nullptr;  // not started yet
    auto* manager = container ? container->Resolve<game::GameManager>() : nullptr;
    auto* tutorials = container ? container->Resolve<game::TutorialService>() : nullptr;
    auto level = manager ? manager->CurrentLevel() : nullptr;
    int number = 0;
    if (container && level) {
        number = level->IsBossLevel ? level->Index + 1 : manager->LevelIndex() + 1;
        if (tutorials && tutorials->IsOnTutorialLevel()) number = 0;
        std::string tutorial = tutorials ? tutorials->RunningTutorialId() : std::string();
        nlohmann::ordered_json report;
        report["level"] = number;
        report["tutorial"] =
            tutorial.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(tutorial);
        report["state"] = outcome.State();
        report["seed"] = container->Resolve<game::HexTileManager>()->Seed();
        report["cells"] = game::BoardCellsJson(*container->Resolve<game::GridService>());
        std::cout << report.dump() << '\n';
    }
    std::fprintf(
        stderr, "headless: %d frames, level %d%s, %s, %d errors\n", options.frames, number,
        level && level->IsBossLevel ? " (boss)" : (number == 0 && level ? " (tutorial)" : ""),
        manager && manager->IsPlaying() ? "playing" : "not playing", engine::ReportedErrorCount());
    engine.Quit();
    return engine::ReportedErrorCount() == 0 ? 0 : 1;
}
