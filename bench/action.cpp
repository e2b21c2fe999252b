// One player action on the real game scene, headless, from the drop to OnPlayerActionEnded:
// the drop collects a chain of three cells (three transfers) and claims the ten tiles it then
// holds. Reported: the CPU time of all the action's frames (the drop's call included), and of
// its heaviest frame (each frame's cheapest run over the iterations, so noise does not count)
// with that frame's index, and the worst single frame seen; BM_IdleFrame gives what any frame of
// this scene costs with no action running.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/Sdk.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/MemoryPrefs.h"
#include "engine/storage/Prefs.h"
#include "game/app/GameContainer.h"
#include "game/app/GameScene.h"
#include "game/board/GridService.h"
#include "game/level/LevelService.h"
#include "game/play/HexTileBoardController.h"
#include "game/sim/LevelStart.h"
#include "game/spawn/HexTileManager.h"

using namespace engine;
using namespace game;

namespace {

double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Cell 0 holds a 1 under four 0s; cells 1 to 3 hold two 0s each, so the path 3 -> 2 -> 1 -> 0
// brings ten 0s to the drop. Cells 4 and 5 stay empty; nothing is announced.
LevelData ChainLevel() {
    LevelData level;
    level.sizeX = 6;
    level.sizeY = 1;
    level.manuelTiles = true;
    level.customSeed = true;
    level.seed = 5;
    level.tasks->push_back({-1, 10000});
    const std::vector<std::vector<int>> stacks = {{1, 0, 0, 0, 0}, {0, 0}, {0, 0}, {0, 0}, {}, {}};
    for (int x = 0; x < 6; ++x) level.tileBases->push_back(HexTileBaseData({x, 0, 0}, stacks[x]));
    return level;
}

template <class T>
T& Service() {
    return *CurrentScene().FindObjectOfType<GameContainer>()->Resolve<T>();
}

void BM_PlayerAction(benchmark::State& state) {
    SetCurrentPrefs(std::make_unique<MemoryPrefs>());
    MarkTutorialsFinished();
    Engine engine;
    RegisterGameScene();
    double worstFrame = 0, actionTotal = 0;
    int frames = 0;
    std::vector<double> bestByIndex;  // each frame's cheapest run: its cost without noise
    for (auto _ : state) {
        LevelService::PendingLevel = ChainLevel();
        SceneManager::LoadNow(GameSceneName);
        engine.RunFrame();
        auto& manager = Service<HexTileManager>();
        for (HexTileBase* cell : Service<GridService>().TileBaseList())
            if (cell->IsPreviewing()) cell->CloseNextPreview();
        manager.AppendSpawnData({});
        manager.HandleNewPreviews();
        auto& controller = Service<HexTileBoardController>();
        HexTileBase* drop = Service<GridService>().GetTileBase({0, 0, 0});

        // One clock reading per frame: the end of a frame is the start of the next.
        double start = CpuSeconds(), frameStart = start;
        controller.OnTilesPlaced({drop});
        frames = 0;
        while (controller.IsPlaying()) {
            engine.RunFrame();
            double frameEnd = CpuSeconds();
            double frame = frameEnd - frameStart;
            worstFrame = std::max(worstFrame, frame);
            if (static_cast<size_t>(frames) == bestByIndex.size()) bestByIndex.push_back(frame);
            bestByIndex[frames] = std::min(bestByIndex[frames], frame);
            frameStart = frameEnd;
            ++frames;
        }
        actionTotal += frameStart - start;
        state.SetIterationTime(frameStart - start);
        if (drop->TileCount() != 1) state.SkipWithError("the chain was not claimed");
    }
    SceneManager::Unload();
    state.counters["frames"] = frames;
    state.counters["action_us"] = 1e6 * actionTotal / static_cast<double>(state.iterations());
    auto heaviest = std::max_element(bestByIndex.begin(), bestByIndex.end());
    state.counters["heaviest_frame_us"] = 1e6 * *heaviest;
    state.counters["heaviest_frame_index"] = static_cast<double>(heaviest - bestByIndex.begin());
    state.counters["worst_frame_us"] = 1e6 * worstFrame;
}

// The same scene with no action running: what every frame costs anyway.
void BM_IdleFrame(benchmark::State& state) {
    SetCurrentPrefs(std::make_unique<MemoryPrefs>());
    MarkTutorialsFinished();
    Engine engine;
    RegisterGameScene();
    LevelService::PendingLevel = ChainLevel();
    SceneManager::LoadNow(GameSceneName);
    engine.RunFrames(2);
    for (auto _ : state) engine.RunFrame();
    SceneManager::Unload();
}

}  // namespace

BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayerAction)->UseManualTime()->Unit(benchmark::kMicrosecond);
