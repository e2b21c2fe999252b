// Frames of the window backend drawn headless at 540 x 960: the demo board on 61 cells with about
// 300 tiles, every fifth one hopping, plus the interface. Reports the median and 99th percentile
// frame time over 300 frames (engine update, drawing and waiting for the GL to finish) and the
// process's peak resident memory. Set LP_NUM_THREADS to bound llvmpipe's threads.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/gl/DemoScene.h"
#include "engine/gl/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/sdl/Window.h"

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

void BM_RenderBoardFrames(benchmark::State& state) {
    WindowOptions options;
    options.headless = true;
    options.size = Vec2(540, 960);
    Window window(options);
    Renderer renderer;
    Engine engine;
    window.RefreshLayout();
    engine.Hooks().render = [&] {
        renderer.DrawFrame(window.Layout().content.width, window.Layout().content.height);
        Renderer::WaitUntilDrawn();
    };
    SceneManager::Register("render-bench",
                           [](Scene& scene) { DemoScene::Build(scene, 4, ExtraTiles); });
    SceneManager::LoadNow("render-bench");
    engine.RunFrames(10);  // shaders compiled, atlases baked
    std::vector<double> milliseconds;
    for (auto _ : state) {
        milliseconds.clear();
        for (int i = 0; i < Frames; ++i) {
            auto start = std::chrono::steady_clock::now();
            engine.RunFrame();
            milliseconds.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count());
        }
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    state.counters["median_ms"] = milliseconds[milliseconds.size() / 2];
    state.counters["p99_ms"] = milliseconds[milliseconds.size() * 99 / 100];
    state.counters["peak_rss_MB"] = PeakResidentMegabytes();
    state.counters["tiles"] = renderer.Stats().world.instances;
    state.counters["draw_calls"] = renderer.Stats().world.drawCalls;
    engine.Quit();
}

}  // namespace

BENCHMARK(BM_RenderBoardFrames)->Iterations(1)->Unit(benchmark::kMillisecond);
