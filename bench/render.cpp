// Frames of the window backend drawn headless at 540 x 960: the demo board on 61 cells with about
// 300 tiles, every fifth one hopping, plus the interface. Reports the median and 99th percentile
// frame time over 300 frames (engine update, drawing and waiting for the GL to finish, or as the
// game's loop runs them), the CPU per frame of all threads and the process's peak resident memory.
// Set LP_NUM_THREADS to bound llvmpipe's threads. BM_IdleWindowOnLevel3 is the game scene on
// level 3 waiting for a move, at 60 frames a second in a real window when DISPLAY names one
// (offscreen otherwise): the CPU of all threads per frame.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/gl/DemoScene.h"
#include "engine/gl/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/sdl/Window.h"
#include "engine/storage/MemoryPrefs.h"
#include "engine/storage/Prefs.h"
#include "game/app/GameScene.h"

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

double ProcessCpuMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// A 540 x 960 window (offscreen when `headless`) whose renderer draws every frame of the engine,
// then, unless `finishEachFrame` waits for the GL instead, blits it to the window and presents it.
struct DrawnEngine {
    DrawnEngine(bool headless, bool finishEachFrame) : window(Options(headless)) {
        window.RefreshLayout();
        engine.Hooks().render = [this, finishEachFrame] {
            renderer.DrawFrame(window.Layout().content.width, window.Layout().content.height);
            if (finishEachFrame) return Renderer::WaitUntilDrawn();
            window.Show(renderer.Target(), renderer.RedrawnBoxes());
            shownInPart += window.ShowedPart() ? 1 : 0;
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
    int shownInPart = 0;  // frames put on the screen by copying only what changed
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

}  // namespace

BENCHMARK(BM_IdleWindowOnLevel3)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderBoardFrames)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderBoardFramesAsTheGameLoopDoes)->Iterations(1)->Unit(benchmark::kMillisecond);
