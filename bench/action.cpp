// One player action on the real game scene, headless, from the drop to OnPlayerActionEnded, as a
// player past the tutorial meets it: the level counter is above 0, so the action ends with the
// mid-level save, written to an SQLite file as on the desktop. The drop collects a chain of three
// cells (three transfers) and claims the ten tiles it then holds.
// Two boards: the six-cell chain alone, and the largest shipped board (8 x 10, 80 cells, the
// sixth boss level's size) with every other cell holding a stack, so the save is a full record.
// Reported: the CPU time of all the action's frames (the drop's call included); its heaviest
// frame, its first frame (the drop's) and its end frame (the one with the save), each frame's
// cheapest run over the iterations so noise does not count, in CPU time of the game thread, and
// the heaviest and end frames in wall time; the heaviest frame's index; and the worst single frame
// seen. BM_IdleFrame gives what any frame of the chain's scene costs with no action running,
// BM_RecordText what writing the large board's record costs.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/Sdk.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/MemoryPrefs.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/SqlitePrefs.h"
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

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Cell 0 holds a 1 under four 0s; cells 1 to 3 hold two 0s each, so the path 3 -> 2 -> 1 -> 0
// brings ten 0s to the drop. Cells 4 and 5 of the first row stay empty; nothing is announced.
// On the large board every other cell holds two or three tiles whose top colour (1 to 7) differs
// from every neighbour's, so nothing else moves.
LevelData ChainLevel(int sizeX, int sizeY) {
    LevelData level;
    level.sizeX = static_cast<float>(sizeX);
    level.sizeY = sizeY;
    level.manuelTiles = true;
    level.customSeed = true;
    level.seed = 5;
    level.tasks->push_back({-1, 10000});
    const std::vector<std::vector<int>> chain = {{1, 0, 0, 0, 0}, {0, 0}, {0, 0}, {0, 0}, {}, {}};
    for (int z = 0; z < sizeY; ++z)
        for (int x = 0; x < sizeX; ++x) {
            if (z == 0 && x < 6) {
                level.tileBases->push_back(HexTileBaseData({x, 0, 0}, chain[x]));
                continue;
            }
            const int top = 1 + (x + 3 * z) % 7;
            std::vector<int> stack = {1 + (top + 2) % 7, top};
            if ((x + z) % 2 == 0) stack.insert(stack.begin(), 1 + (top + 4) % 7);
            level.tileBases->push_back(HexTileBaseData({x, 0, z}, stack));
        }
    return level;
}

template <class T>
T& Service() {
    return *CurrentScene().FindObjectOfType<GameContainer>()->Resolve<T>();
}

// A store on a fresh SQLite file in the temporary folder, holding a player past the tutorial.
struct TempStore {
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("hivestack-bench-action-" + std::to_string(getpid()));
    TempStore() {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        SetCurrentPrefs(std::make_unique<SqlitePrefs>(folder / "prefs.sqlite3"));
        SetStoredLevelCounter(2);
        MarkTutorialsFinished();
        MarkAnnouncementsSeen();
    }
    ~TempStore() {
        SetCurrentPrefs(nullptr);
        std::filesystem::remove_all(folder);
    }
};

// Each frame's cheapest run over the iterations: its cost without noise.
struct FrameTimes {
    std::vector<double> best;
    void Add(size_t index, double seconds) {
        if (index == best.size()) best.push_back(seconds);
        best[index] = std::min(best[index], seconds);
    }
};

void BM_PlayerAction(benchmark::State& state) {
    const int sizeX = static_cast<int>(state.range(0)), sizeY = static_cast<int>(state.range(1));
    TempStore store;
    Engine engine;
    RegisterGameScene();
    double worstFrame = 0, actionTotal = 0;
    int frames = 0;
    FrameTimes cpu, wall;
    for (auto _ : state) {
        LevelService::PendingLevel = ChainLevel(sizeX, sizeY);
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
        double start = CpuSeconds(), frameStart = start, wallStart = WallSeconds();
        controller.OnTilesPlaced({drop});
        frames = 0;
        while (controller.IsPlaying()) {
            engine.RunFrame();
            const double frameEnd = CpuSeconds(), wallEnd = WallSeconds();
            const double frame = frameEnd - frameStart;
            worstFrame = std::max(worstFrame, frame);
            cpu.Add(static_cast<size_t>(frames), frame);
            wall.Add(static_cast<size_t>(frames), wallEnd - wallStart);
            frameStart = frameEnd;
            wallStart = wallEnd;
            ++frames;
        }
        actionTotal += frameStart - start;
        state.SetIterationTime(frameStart - start);
        if (drop->TileCount() != 1) state.SkipWithError("the chain was not claimed");
        if (frames == 0 || static_cast<size_t>(frames) != cpu.best.size())
            state.SkipWithError("the action's frame count changed between runs");
    }
    SceneManager::Unload();
    if (!CurrentPrefs().HasKey("SaveLevelData") && frames > 0)
        state.SkipWithError("the action was not saved");
    state.counters["frames"] = frames;
    state.counters["action_us"] = 1e6 * actionTotal / static_cast<double>(state.iterations());
    if (cpu.best.empty()) return;
    auto heaviest = std::max_element(cpu.best.begin(), cpu.best.end());
    state.counters["heaviest_frame_us"] = 1e6 * *heaviest;
    state.counters["heaviest_frame_index"] = static_cast<double>(heaviest - cpu.best.begin());
    state.counters["drop_frame_us"] = 1e6 * cpu.best.front();
    state.counters["end_frame_us"] = 1e6 * cpu.best.back();
    state.counters["heaviest_wall_us"] =
        1e6 * *std::max_element(wall.best.begin(), wall.best.end());
    state.counters["end_wall_us"] = 1e6 * wall.best.back();
    state.counters["worst_frame_us"] = 1e6 * worstFrame;
}

// The chain's scene with no action running: what every frame costs anyway.
void BM_IdleFrame(benchmark::State& state) {
    SetCurrentPrefs(std::make_unique<MemoryPrefs>());
    MarkTutorialsFinished();
    Engine engine;
    RegisterGameScene();
    LevelService::PendingLevel = ChainLevel(6, 1);
    SceneManager::LoadNow(GameSceneName);
    engine.RunFrames(2);
    for (auto _ : state) engine.RunFrame();
    SceneManager::Unload();
}

// The text the save writes for the large board's record: what the end frame spends on it.
void BM_RecordText(benchmark::State& state) {
    const LevelData record = ChainLevel(8, 10);
    size_t bytes = 0;
    for (auto _ : state) {
        std::string text = record.ToJson();
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

}  // namespace

BENCHMARK(BM_RecordText)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayerAction)
    ->ArgNames({"sizeX", "sizeY"})
    ->Args({6, 1})
    ->Args({8, 10})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
