// Starting a level, and one frame of it afterwards, as the board grows: one stack of N tiles
// (the start must stay linear in N: a stack's tiles ignore each other through one group), and a
// board at the level checks' limits (1,024 cells, 4,096 tiles).
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/MemoryPrefs.h"
#include "engine/storage/Prefs.h"
#include "game/level/ColorCodes.h"
#include "game/sim/LevelStart.h"

using namespace game;

namespace {

// `columns` x `rows`, with `stacks` stacks of `height` tiles in the first cells.
LevelData Board(int columns, int rows, int stacks, int height) {
    LevelData level;
    level.sizeX = static_cast<float>(columns);
    level.sizeY = rows;
    level.tasks->push_back({AnyColor, 100});
    for (int i = 0; i < stacks; ++i) {
        std::vector<int> colors;
        for (int k = 0; k < height; ++k) colors.push_back((i + k) % 6);
        level.tileBases->push_back({{i % columns, 0, i / columns}, colors});
    }
    return level;
}

void Start(benchmark::State& state, const LevelData& level) {
    engine::Engine engine;
    for (auto _ : state) {
        engine::SetCurrentPrefs(std::make_unique<engine::MemoryPrefs>());
        MarkAnnouncementsSeen();
        StartLevel({std::nullopt, level, std::nullopt});
        state.PauseTiming();
        engine::SceneManager::Unload();
        state.ResumeTiming();
    }
    engine::SetCurrentPrefs(nullptr);
}

void BM_StartOneTallStack(benchmark::State& state) {
    Start(state, Board(5, 5, 1, static_cast<int>(state.range(0))));
    state.SetComplexityN(state.range(0));
}

void BM_StartTheLargestBoard(benchmark::State& state) {
    Start(state, Board(64, 16, 1'022, 4));
}

// A frame of the largest board once it has started: what a player's device must keep at 60.
void BM_FrameOfTheLargestBoard(benchmark::State& state) {
    engine::Engine engine;
    engine::SetCurrentPrefs(std::make_unique<engine::MemoryPrefs>());
    MarkAnnouncementsSeen();
    StartLevel({std::nullopt, Board(64, 16, 1'022, 4), std::nullopt});
    engine.RunFrames(30);
    for (auto _ : state) engine.RunFrame();
    engine::SceneManager::Unload();
    engine::SetCurrentPrefs(nullptr);
}

}  // namespace

BENCHMARK(BM_StartOneTallStack)
    ->RangeMultiplier(4)
    ->Range(25, 1600)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartTheLargestBoard)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FrameOfTheLargestBoard)->Unit(benchmark::kMillisecond);
