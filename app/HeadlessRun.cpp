/*
 * Runs the game scene for a fixed number of frames, then writes the JSON report to stdout and the
 * summary to stderr, so the two can be piped apart. The store is installed and filled before the
 * scene loads, because the level counter and tutorial marks have to be there when the game starts.
 */
#include "app/HeadlessRun.h"

#include <cstdio>
#include <iostream>

#include "app/GameReport.h"
#include "engine/core/Engine.h"
#include "engine/core/Error.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/MemoryPrefs.h"
#include "engine/storage/SqlitePrefs.h"
#include "game/app/GameContainer.h"
#include "game/app/GameManager.h"
#include "game/app/GameScene.h"
#include "game/sim/LevelStart.h"

void UseHeadlessStore(const std::optional<std::filesystem::path>& dataFolder) {
    if (dataFolder)
        engine::SetCurrentPrefs(
            std::make_unique<engine::SqlitePrefs>(*dataFolder / "prefs.sqlite3"));
    else
        engine::SetCurrentPrefs(std::make_unique<engine::MemoryPrefs>());
}

void PrepareHeadlessStore(const HeadlessOptions& options) {
    UseHeadlessStore(options.dataFolder);
    // Without a level, progress already stored in a data folder is left as it is.
    if (!options.level) return;
    // The counter is one below the level to play: level 5 stores 4.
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
        // The first call that finds a manager subscribes to it, so an ending in a later frame is
        // noted.
        outcome.Follow();
    }
    std::optional<nlohmann::ordered_json> report = GameReport(outcome);
    if (report) std::cout << report->dump() << '\n';
    auto* container = engine::CurrentScene().FindObjectOfType<game::GameContainer>();
    auto* manager = container && container->GetServiceLocator()
                        ? container->Resolve<game::GameManager>()
                        : nullptr;
    auto level = manager ? manager->CurrentLevel() : nullptr;
    // Number 0 with a level loaded means the tutorial; with no level the summary adds no suffix.
    const int number = ReportedLevelNumber();
    std::fprintf(
        stderr, "headless: %d frames, level %d%s, %s, %d errors\n", options.frames, number,
        level && level->IsBossLevel ? " (boss)" : (number == 0 && level ? " (tutorial)" : ""),
        manager && manager->IsPlaying() ? "playing" : "not playing", engine::ReportedErrorCount());
    engine.Quit();
    // The count is read again after Quit, so an error reported during shutdown still makes the run
    // fail.
    return engine::ReportedErrorCount() == 0 ? 0 : 1;
}
