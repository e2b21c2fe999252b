// Frames of the window backend drawn headless at 540 x 960: the demo board on 61 cells with about
// 300 tiles, every fifth one hopping, plus the interface. Reports the median and 99th percentile
// frame time over 300 frames (engine update, drawing and waiting for the GL to finish, or as the
// game's loop runs them), the CPU per frame of all threads and the process's peak resident memory.
// Set LP_NUM_THREADS to bound llvmpipe's threads. BM_IdleWindowOnLevel3 is the game scene on
// level 3 waiting for a move, at 60 frames a second in a real window when DISPLAY names one
// (offscreen otherwise): the CPU of all threads per frame. BM_GreedySessionDrawnEveryFrame plays
// levels 1-30 one after the other with the greedy bot, every frame drawn (in a window paced at
// 60 fps when DISPLAY names one, else offscreen as fast as it goes, as the headless screenshot
// run does), and reports the worst frame of each level, what it showed and how much of it was the
// game thread's own CPU, and the frame of each level that took the game thread the most CPU.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/Allocator.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/gl/DemoScene.h"
#include "engine/gl/Renderer.h"
#include "engine/gl/Screenshot.h"
#include "engine/scene/SceneManager.h"
#include "engine/sdl/Window.h"
#include "engine/storage/MemoryPrefs.h"
#include "engine/storage/Prefs.h"
#include "game/app/GameScene.h"
#include "game/sim/Simulator.h"

using namespace engine;
using namespace engine::gl;
using namespace engine::sdl;

namespace {

constexpr int Frames = 300;
constexpr int ExtraTiles = 280;  // and the demo's own 23: about 300

double PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

double CpuMilliseconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Page faults of the calling thread so far.
long ThreadPageFaults() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

double ProcessCpuMilliseconds() {
    return CpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID);
}

// A 540 x 960 window (offscreen when `headless`) whose renderer draws every frame of the engine,
// then, unless `finishEachFrame` waits for the GL instead, blits it to the window and presents it.
struct DrawnEngine {
    DrawnEngine(bool headless, bool finishEachFrame, EngineOptions options = {})
        : window(Options(headless)), engine(std::move(options)) {
        window.RefreshLayout();
        engine.Hooks().render = [this, finishEachFrame] {
            renderer.DrawFrame(window.Layout().content.width, window.Layout().content.height);
            if (finishEachFrame) return Renderer::WaitUntilDrawn();
            window.Show(renderer.Target(), renderer.RedrawnBoxes());
            shownInPart += window.ShowedPart() ? 1 : 0;
            if (afterFrame) afterFrame();
        };
    }
    static WindowOptions Options(bool headless) {
        WindowOptions options;
        options.headless = headless;
        options.size = Vec2(540, 960);
        return options;
    }

    Window window;
    Renderer renderer;
    Engine engine;
    int shownInPart = 0;               // frames put on the screen by copying only what changed
    std::function<void()> afterFrame;  // once a frame is on the screen
};

// `finishEachFrame`: wait for the GL after every frame, so a frame's time includes its drawing;
// otherwise the frames run as the game's own loop runs them (drawn, blitted to the window and
// presented, with the GL left to catch up), and the CPU of every thread is what is measured.
void RenderBoardFrames(benchmark::State& state, bool finishEachFrame) {
    DrawnEngine drawn(true, finishEachFrame);
    Renderer& renderer = drawn.renderer;
    Engine& engine = drawn.engine;
    SceneManager::Register("render-bench",
                           [](Scene& scene) { DemoScene::Build(scene, 4, ExtraTiles); });
    SceneManager::LoadNow("render-bench");
    engine.RunFrames(10);  // shaders compiled, atlases baked
    std::vector<double> milliseconds;
    double cpuStart = 0, cpuEnd = 0;
    for (auto _ : state) {
        milliseconds.clear();
        cpuStart = ProcessCpuMilliseconds();
        for (int i = 0; i < Frames; ++i) {
            auto start = std::chrono::steady_clock::now();
            engine.RunFrame();
            milliseconds.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count());
        }
        Renderer::WaitUntilDrawn();
        cpuEnd = ProcessCpuMilliseconds();
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    state.counters["median_ms"] = milliseconds[milliseconds.size() / 2];
    state.counters["p99_ms"] = milliseconds[milliseconds.size() * 99 / 100];
    state.counters["cpu_ms_per_frame"] = (cpuEnd - cpuStart) / Frames;
    state.counters["peak_rss_MB"] = PeakResidentMegabytes();
    state.counters["tiles"] = renderer.Stats().world.instances;
    state.counters["draw_calls"] = renderer.Stats().world.drawCalls;
    engine.Quit();
}

void BM_RenderBoardFrames(benchmark::State& state) {
    RenderBoardFrames(state, true);
}

// Peak memory is the process's: run this one alone (--benchmark_filter) to read it.
void BM_RenderBoardFramesAsTheGameLoopDoes(benchmark::State& state) {
    RenderBoardFrames(state, false);
}

void BM_IdleWindowOnLevel3(benchmark::State& state) {
    SetCurrentPrefs(std::make_unique<MemoryPrefs>());
    CurrentPrefs().SetInt("trackable-base-keyLevelItemPlayerInventory", 2);  // levels 1, 2 won
    DrawnEngine drawn(std::getenv("DISPLAY") == nullptr, false);
    Renderer& renderer = drawn.renderer;
    Engine& engine = drawn.engine;
    game::RegisterGameScene();
    SceneManager::LoadNow(game::GameSceneName);
    engine.RunFrames(120);  // the board has come in and waits
    using Clock = std::chrono::steady_clock;
    constexpr auto FrameTime = std::chrono::microseconds(16667);
    double cpuStart = 0, cpuEnd = 0;
    for (auto _ : state) {
        drawn.shownInPart = 0;
        cpuStart = ProcessCpuMilliseconds();
        auto next = Clock::now();
        for (int i = 0; i < Frames; ++i) {
            engine.RunFrame();
            next += FrameTime;
            std::this_thread::sleep_until(next);
        }
        Renderer::WaitUntilDrawn();
        cpuEnd = ProcessCpuMilliseconds();
    }
    state.counters["cpu_ms_per_frame"] = (cpuEnd - cpuStart) / Frames;
    state.counters["redrawn_px"] = renderer.Redrawn().width * renderer.Redrawn().height;
    state.counters["shown_in_part"] = drawn.shownInPart;
    int boxes = 0;
    for (const PixelRect& box : renderer.RedrawnBoxes()) boxes += box.width * box.height;
    state.counters["redrawn_boxes_px"] = boxes;
    engine.Quit();
    SceneManager::Unload();
}

using WallClock = std::chrono::steady_clock;

// The game's deterministic 1/60 s clock that also notes, in real time, when each frame begins
// (the engine asks the clock first thing in a frame).
class StopwatchClock final : public engine::Clock {
public:
    double Seconds() override {
        if (!_holdStart) frameStart = WallClock::now();
        _holdStart = false;
        return static_cast<double>(_frames++) / 60.0;
    }
    // The next frame counts from now: what runs before it (a scene load) is part of it.
    void StartFrameNow() {
        frameStart = WallClock::now();
        _holdStart = true;
    }
    WallClock::time_point frameStart;

private:
    long long _frames = 0;
    bool _holdStart = false;
};

struct WorstFrame {
    double ms = 0;
    int frame = 0;          // its index in its level
    bool afterEnd = false;  // after the level was won or lost: its end panel
    double gameCpuMs = 0;   // of it, the CPU of the game's own thread
};

double Percentile(std::vector<double> values, int percent) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() * percent / 100, values.size() - 1)];
}

std::filesystem::path ShotPath(const char* folder, int level, const char* when) {
    char name[48];
    std::snprintf(name, sizeof name, "level-%02d-end-panel-%s.png", level, when);
    return std::filesystem::path(folder) / name;
}

// One session: each level loaded in turn (the load counts as part of its first frame), played
// to its end by the greedy bot with the simulator's seeds, then three more seconds of its end
// panel coming in. The session's very first frame (shaders compiled, atlases made) is left out.
// HIVESTACK_LEVELS=A-B plays levels A to B only; HIVESTACK_SHOTS=DIR saves each level's end
// panel there, coming in and up. The allocator is set up as the game's main() sets it up (for
// the rest of the process: the benchmarks after this one run with it too).
void BM_GreedySessionDrawnEveryFrame(benchmark::State& state) {
    TuneAllocator();
    constexpr int EndPanelFrames = 180;
    const char* shots = std::getenv("HIVESTACK_SHOTS");
    int firstLevel = 1, lastLevel = 30;
    if (const char* levels = std::getenv("HIVESTACK_LEVELS"))
        std::sscanf(levels, "%d-%d", &firstLevel, &lastLevel);
    firstLevel = std::clamp(firstLevel, 1, 1000);
    lastLevel = std::clamp(lastLevel, firstLevel, 1000);
    const bool window = std::getenv("DISPLAY") != nullptr;
    EngineOptions options;
    auto clock = std::make_unique<StopwatchClock>();
    StopwatchClock& stopwatch = *clock;
    options.clock = std::move(clock);
    DrawnEngine drawn(!window, false, std::move(options));
    std::vector<WorstFrame> worst(lastLevel + 1);
    std::vector<WorstFrame> heaviest(lastLevel + 1);  // the most game-thread CPU
    std::vector<double> all, gameCpu;
    int level = 0, frameInLevel = 0;
    bool ended = false, first = true;
    auto next = WallClock::now();
    double gameCpuAtStart = 0;  // the game thread's CPU when the frame began
    long faultsStart = 0;       // the game thread's page faults after the first frame
    drawn.afterFrame = [&] {
        double ms =
            std::chrono::duration<double, std::milli>(WallClock::now() - stopwatch.frameStart)
                .count();
        if (!first) {
            all.push_back(ms);
            gameCpu.push_back(CpuMilliseconds(CLOCK_THREAD_CPUTIME_ID) - gameCpuAtStart);
            WorstFrame frame{ms, frameInLevel, ended, gameCpu.back()};
            if (ms > worst[level].ms) worst[level] = frame;
            if (frame.gameCpuMs > heaviest[level].gameCpuMs) heaviest[level] = frame;
        } else {
            faultsStart = ThreadPageFaults();
        }
        first = false;
        ++frameInLevel;
        if (window) {
            next = std::max(next + std::chrono::microseconds(16667), WallClock::now());
            std::this_thread::sleep_until(next);
        }
        gameCpuAtStart = CpuMilliseconds(CLOCK_THREAD_CPUTIME_ID);
    };
    game::RegisterGameScene();
    std::fprintf(stderr, "%s, the worst frame of each level (its index, what it showed)\n",
                 window ? "a window at 60 fps" : "offscreen");
    double cpuStart = ProcessCpuMilliseconds();
    for (auto _ : state) {
        for (level = firstLevel; level <= lastLevel; ++level) {
            SceneManager::Unload();
            SetCurrentPrefs(std::make_unique<MemoryPrefs>());
            game::MarkAnnouncementsSeen();
            engine::Random::InitState(static_cast<uint32_t>(level * 1000 + 1));
            auto bot = game::MakeBot(game::BotKind::Greedy, level * 1000 + 1);
            frameInLevel = 0;
            ended = false;
            stopwatch.StartFrameNow();
            gameCpuAtStart = CpuMilliseconds(CLOCK_THREAD_CPUTIME_ID);
            game::LevelChoice choice;
            choice.level = level;
            game::Simulator::PlayRun(choice, *bot, 200);
            ended = true;
            // The end panel while it comes in and once it is up, for a person to look at.
            drawn.engine.RunFrames(EndPanelFrames / 2);
            if (shots) SaveScreenshot(ShotPath(shots, level, "coming"));
            drawn.engine.RunFrames(EndPanelFrames - EndPanelFrames / 2);
            if (shots) SaveScreenshot(ShotPath(shots, level, "up"));
            auto what = [](const WorstFrame& w) {
                return w.afterEnd     ? "its end panel"
                       : w.frame == 0 ? "its load and first frame"
                                      : "play";
            };
            const WorstFrame& w = worst[level];
            const WorstFrame& h = heaviest[level];
            std::fprintf(stderr,
                         "  level %2d: %6.2f ms (game thread %5.2f)  frame %5d of %5d  %s;  the "
                         "game thread's heaviest: %5.2f ms (%5.2f ms) frame %5d  %s\n",
                         level, w.ms, w.gameCpuMs, w.frame, frameInLevel, what(w), h.gameCpuMs,
                         h.ms, h.frame, what(h));
        }
    }
    double cpuMilliseconds = ProcessCpuMilliseconds() - cpuStart;
    long faults = ThreadPageFaults() - faultsStart;
    drawn.engine.Quit();
    SetCurrentPrefs(nullptr);
    double worstOfAll = 0;
    int over = 0;
    for (const WorstFrame& w : worst) worstOfAll = std::max(worstOfAll, w.ms);
    for (double ms : all) over += ms > 16.7;
    state.counters["worst_ms"] = worstOfAll;
    state.counters["median_ms"] = Percentile(all, 50);
    state.counters["p99_ms"] = Percentile(all, 99);
    // The game thread's own CPU in a frame (the bot, the game, the GL calls; not the driver's
    // threads drawing): what a frame costs before it waits for its pixels.
    state.counters["game_cpu_p99_ms"] = Percentile(gameCpu, 99);
    state.counters["game_cpu_worst_ms"] = Percentile(gameCpu, 100);
    state.counters["frames"] = static_cast<double>(all.size());
    // All threads, the bot's choices and the scene loads included: steadier than wall time on a
    // loaded machine.
    state.counters["cpu_ms_per_frame"] = cpuMilliseconds / std::max<size_t>(all.size(), 1);
    state.counters["frames_over_16_7ms"] = over;
    // Memory the game thread touched afresh (each fault is a page zeroed and mapped in the frame).
    state.counters["game_faults_per_frame"] =
        static_cast<double>(faults) / std::max<size_t>(all.size(), 1);
}

}  // namespace

BENCHMARK(BM_GreedySessionDrawnEveryFrame)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdleWindowOnLevel3)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderBoardFrames)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderBoardFramesAsTheGameLoopDoes)->Iterations(1)->Unit(benchmark::kMillisecond);
