#include "app/HeadlessRun.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Error.h"
#include "engine/scene/SceneManager.h"
#include "game/app/GameContainer.h"
#include "game/app/GameManager.h"
#include "game/app/GameScene.h"

int RunHeadless(const HeadlessOptions& options) {
    engine::Engine engine;
    game::RegisterGameScene();
    engine::SceneManager::LoadNow(game::GameSceneName);
    engine.RunFrames(options.frames);
    auto* container = engine::CurrentScene().FindObjectOfType<game::GameContainer>();
    auto* manager = container ? container->Resolve<game::GameManager>() : nullptr;
    auto level = manager ? manager->CurrentLevel() : nullptr;
    std::printf("headless: %d frames, level %d%s, %s, %d errors\n", options.frames,
                level ? level->Index + 1 : 0, level && level->IsBossLevel ? " (boss)" : "",
                manager && manager->IsPlaying() ? "playing" : "not playing",
                engine::ReportedErrorCount());
    engine.Quit();
    return engine::ReportedErrorCount() == 0 ? 0 : 1;
}
