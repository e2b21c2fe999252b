// One frame of the tween pass at the game's peak load: 3,000 running tweens inside 500 endless
// sequences. Reports the heap allocations made per measured frame (the pass must make none
// once warm).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"

namespace {
long long allocations = 0;
}

// Out of line, so the compiler cannot pair an inlined malloc with an inlined free and warn.
[[gnu::noinline]] void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) {
    return operator new(size);
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using namespace engine;

constexpr int SequenceCount = 500, TweensPerSequence = 6;
constexpr double Frame = 1.0 / 60;

// Runs warm frames of the pass and reports the allocations of the measured ones.
void MeasureFrames(benchmark::State& state) {
    for (int i = 0; i < 10; ++i) Tweens::Update(Frame, Frame);
    long long before = allocations;
    for (auto _ : state) Tweens::Update(Frame, Frame);
    state.counters["allocations/frame"] = benchmark::Counter(
        static_cast<double>(allocations - before), benchmark::Counter::kAvgIterations);
    state.counters["tweens"] = Tweens::ActiveCount() - SequenceCount;
}

// Float values through getter/setter lambdas.
void BM_FloatTweensInSequences(benchmark::State& state) {
    Tweens::Clear();
    Tweens::SetCapacity(3000, 500);
    std::vector<float> values(SequenceCount * TweensPerSequence);
    for (int s = 0; s < SequenceCount; ++s) {
        Sequence sequence = Tweens::NewSequence().SetLoops(-1);
        for (int i = 0; i < TweensPerSequence; ++i) {
            float* v = &values[static_cast<size_t>(s * TweensPerSequence + i)];
            sequence.Join(Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f,
                                     0.5f + 0.1f * static_cast<float>(i)));
        }
    }
    MeasureFrames(state);
    Tweens::Clear();
}
BENCHMARK(BM_FloatTweensInSequences)->Unit(benchmark::kMicrosecond);

// Tile-like transforms: moves, single-axis moves, Euler rotations, scales and punches.
void BM_TransformTweensInSequences(benchmark::State& state) {
    Tweens::Clear();
    Tweens::SetCapacity(3000, 500);
    auto scene = std::make_unique<Scene>("bench");
    for (int s = 0; s < SequenceCount; ++s) {
        Sequence sequence = Tweens::NewSequence().SetLoops(-1);
        Transform* parent = &scene->Create("stack")->transform();
        for (int i = 0; i < TweensPerSequence; ++i) {
            Transform& t = scene->Create("tile", parent)->transform();
            float d = 0.5f + 0.1f * static_cast<float>(i);
            switch (i % 6) {
                case 0:
                    sequence.Join(DOMove(t, {1, 2, 3}, d));
                    break;
                case 1:
                    sequence.Join(DOLocalMoveY(t, 1, d));
                    break;
                case 2:
                    sequence.Join(DOLocalRotate(t, {0, 0, 75}, d));
                    break;
                case 3:
                    sequence.Join(DOScale(t, 1.2f, d));
                    break;
                case 4:
                    sequence.Join(DOPunchScale(t, {0.2f, 0.2f, 0.2f}, d));
                    break;
                default:
                    sequence.Join(DOTurn(t, Vec3::Up(), 360, d));
                    break;
            }
        }
    }
    MeasureFrames(state);
    Tweens::Clear();
}
BENCHMARK(BM_TransformTweensInSequences)->Unit(benchmark::kMicrosecond);

}  // namespace
