// One headless frame of a busy scene: 2,000 objects with behaviours and 500 waiting routines.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"

using namespace engine;

namespace {

// Times one engine frame over a scene filled by a registered callback, where each object has a
// trivial Update and some also hold a routine in a long wait. Loading the scene and two warm-up
// frames come before the timed loop, so their cost stays out of the result.
class Spinner : public Behaviour {
public:
    void Update() override { _angle += Time::DeltaTime(); }

private:
    float _angle = 0;
};

class Waiter : public Behaviour {};

Routine WaitForever(int* wakes) {
    // Waits again after each wake, so the routine never finishes by itself, however many frames
    // are timed.
    for (;;) {
        co_await Seconds(1000.0f);
        ++*wakes;
    }
}

void BM_HeadlessFrame(benchmark::State& state) {
    Engine engine;
    int wakes = 0;
    SceneManager::Register("bench", [&wakes](Scene& scene) {
        GameObject* parent = nullptr;
        for (int i = 0; i < 2000; ++i) {
            // Half the objects are children, as tiles under their cells are.
            GameObject* o = scene.Create("object", i % 2 ? &parent->transform() : nullptr);
            // Even indices become roots and the next odd one their child: 0 is set here before 1
            // dereferences it, giving 1,000 pairs.
            if (i % 2 == 0) parent = o;
            o->AddComponent<Spinner>();
            if (i < 500) o->AddComponent<Waiter>()->StartRoutine(WaitForever(&wakes));
        }
    });
    SceneManager::LoadNow("bench");
    engine.RunFrames(2);
    for (auto _ : state) engine.RunFrame();
    state.counters["objects"] = static_cast<double>(SceneManager::Active()->ObjectCount());
    state.counters["routines"] = static_cast<double>(SceneManager::Active()->Routines().Count());
}

}  // namespace

BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);
