// The designers' simulator on the shipped levels: the greedy bot plays each level once, headless,
// through the real input path, on one core, on the simulator's clock and on the game's. Reported:
// levels and drops per second, the same in levels of 40 drops (the size of a late level), and the
// frames one drop takes (its drag and its player action), so a slower figure tells whether the
// frames got dearer or more numerous. The rates are per second of CPU time: per core.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "game/app/GameContent.h"
#include "game/sim/Simulator.h"

using namespace game;

namespace {

// state.range(0): the simulated clock's frames per second.
void Simulate(benchmark::State& state, int firstLevel, int lastLevel) {
    engine::Engine engine(SimulationEngineOptions(static_cast<int>(state.range(0))));
    SimulationOptions options;
    options.firstLevel = firstLevel;
    options.lastLevel = lastLevel;
    options.runs = 1;
    options.bot = BotKind::Greedy;
    double levels = 0, drops = 0, wins = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        const int64_t firstFrame = engine::Time::FrameCount();
        for (const LevelReport& report : Simulator(options).Run()) {
            levels += report.runs;
            drops += report.drops;
            wins += report.wins;
        }
        frames += engine::Time::FrameCount() - firstFrame;
    }
    engine::SceneManager::Unload();
    engine::SetCurrentPrefs(nullptr);
    using benchmark::Counter;
    state.counters["levels_per_s"] = Counter(levels, Counter::kIsRate);
    state.counters["drops_per_s"] = Counter(drops, Counter::kIsRate);
    state.counters["levels_of_40_drops_per_s"] = Counter(drops / 40, Counter::kIsRate);
    state.counters["frames_per_drop"] = static_cast<double>(frames) / drops;
    state.counters["win_rate"] = wins / levels;
}

void BM_GreedyShippedLevels(benchmark::State& state) {
    Simulate(state, 1, 30);
}
// A late level alone: a full board, the heaviest frames.
void BM_GreedyLevel30(benchmark::State& state) {
    Simulate(state, 30, 30);
}

// The shipped level with the most cells (the first of them): the most tiles for every ray, the
// most soft bodies for every step.
int LargestLevel() {
    const std::vector<LevelData>& levels = LoadGameContent().levels;
    size_t largest = 0;
    for (size_t i = 1; i < levels.size(); ++i)
        if (levels[i].tileBases->size() > levels[largest].tileBases->size()) largest = i;
    return static_cast<int>(largest) + 1;
}

void BM_GreedyLargestBoard(benchmark::State& state) {
    const int level = LargestLevel();
    state.SetLabel("level " + std::to_string(level));
    Simulate(state, level, level);
}

}  // namespace

// The simulator's own clock, then the game's.
BENCHMARK(BM_GreedyShippedLevels)
    ->Arg(DefaultSimulationFps)
    ->Arg(60)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GreedyLevel30)->Arg(DefaultSimulationFps)->Arg(60)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GreedyLargestBoard)
    ->Arg(DefaultSimulationFps)
    ->Arg(60)
    ->Unit(benchmark::kMillisecond);
