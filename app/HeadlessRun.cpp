#include "app/HeadlessRun.h"

#include <cstdio>
#include <iostream>

#include "app/GameReport.h"
#include "codebase/inventory/InventoryItem.h"
#include "engine/core/Engine.h"
#include "engine/core/Error.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/MemoryPrefs.h"
#include "engine/storage/SqlitePrefs.h"
#include "game/app/GameContainer.h"
#include "game/app/GameManager.h"
#include "game/app/GameScene.h"

namespace {

// The level counter as the player's inventory stores it.
void SetLevelCounter(int regularLevelsWon) {
    codebase::InventoryItem levels;
    levels.SetClassName("LevelItem");
    levels.Init(0, "PlayerInventory");
    levels.SetAmount(regularLevelsWon);
}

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
    if (options.level) SetLevelCounter(*options.level - 1);
}

int RunHeadless(const HeadlessOptions& options) {
    PrepareHeadlessStore(options);
    engine::Engine engine;
    game::RegisterGameScene();
    engine::SceneManager::LoadNow(game::GameSceneName);
    engine.RunFrames(options.frames);
    if (std::optional<nlohmann::ordered_json> board = GameReport())
        std::cout << board->dump() << '\n';
    auto* container = engine::CurrentScene().FindObjectOfType<game::GameContainer>();
    auto* manager = container ? container->Resolve<game::GameManager>() : nullptr;
    auto level = manager ? manager->CurrentLevel() : nullptr;
    std::fprintf(stderr, "headless: %d frames, level %d%s, %s, %d errors\n", options.frames,
                 level ? level->Index + 1 : 0, level && level->IsBossLevel ? " (boss)" : "",
                 manager && manager->IsPlaying() ? "playing" : "not playing",
                 engine::ReportedErrorCount());
    engine.Quit();
    return engine::ReportedErrorCount() == 0 ? 0 : 1;
}
