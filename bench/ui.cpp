// The interface's per-frame costs: a pointer hit test over a game-sized interface (four panels
// of 60 elements each, half of them buttons) and a layout change of a panel that moves all of
// its elements.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawOrder.h"

using namespace engine;

namespace {

constexpr int Panels = 4, ElementsPerPanel = 60;

// Every panel stretches over the canvas and repeats the same grid, so elements with equal i lie
// four deep. Only the first panel is returned, and a resize through it leaves the other three
// alone.
RectTransform* BuildInterface(Scene& scene) {
    GameObject* canvas = scene.Create("Canvas");
    canvas->AddComponent<Canvas>();
    RectTransform* firstPanel = nullptr;
    for (int p = 0; p < Panels; ++p) {
        GameObject* panel = scene.Create("Panel", &canvas->transform());
        panel->AddComponent<CanvasGroup>();
        auto* rect = panel->AddComponent<RectTransform>();
        rect->StretchToParent();
        if (!firstPanel) firstPanel = rect;
        for (int i = 0; i < ElementsPerPanel; ++i) {
            GameObject* element = scene.Create("Element", &panel->transform());
            // With six columns, an even i also means an even column: buttons fill columns 0, 2 and
            // 4, texts the rest, 30 of each.
            if (i % 2 == 0) {
                element->AddComponent<Image>();
                element->AddComponent<Button>();
            } else {
                element->AddComponent<Text>()->SetText("120 <sprite=0>");
            }
            auto* r = element->GetComponent<RectTransform>();
            r->SetAnchors({0, 0}, {0, 0});
            // Ten rows of six: i = 59 is column 5, row 9, at (880, 1630).
            r->SetAnchoredPosition({80.0f + (i % 6) * 160, 100.0f + (i / 6) * 170});
        }
    }
    return firstPanel;
}

void BM_PointerHitTest(benchmark::State& state) {
    Engine engine;
    SceneManager::Register("bench", [](Scene& scene) { BuildInterface(scene); });
    SceneManager::LoadNow("bench");
    float x = 0;
    for (auto _ : state) {
        // The pointer sweeps one row in steps of 37, from 0 up to 1110, then starts again, so
        // successive tests hit different columns and gaps.
        x = x > 1080 ? 0 : x + 37;
        benchmark::DoNotOptimize(RaycastTopGraphic({x, 960}));
    }
    state.counters["graphics"] = Panels * ElementsPerPanel;
}
BENCHMARK(BM_PointerHitTest);

void BM_PanelResize(benchmark::State& state) {
    Engine engine;
    RectTransform* panel = nullptr;
    // The builder writes to the local through its captured reference; panel stays null until the
    // load has run it.
    SceneManager::Register("bench", [&panel](Scene& scene) { panel = BuildInterface(scene); });
    SceneManager::LoadNow("bench");
    float inset = 0;
    for (auto _ : state) {
        // The inset differs from the previous one in every iteration (1 to 101, then 0), so no
        // call sets an unchanged size.
        inset = inset > 100 ? 0 : inset + 1;
        panel->SetSizeDelta({-inset, -inset});
    }
    state.counters["elements"] = ElementsPerPanel;
}
BENCHMARK(BM_PanelResize);

}  // namespace
