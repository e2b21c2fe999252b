#pragma once
// Draws one item from a list of weighted items with one sample of its generator. Every roll
// takes exactly one sample, whatever the entries, so rolls of a shared generator interleave
// predictably with its other users. A dice is built, rolled and dropped: entries are never
// removed or changed.
#include <memory>
#include <utility>
#include <vector>

#include "codebase/random/SeededRandom.h"

namespace codebase {

template <class T = int>
class Dice {
public:
    struct Possibility {
        T item;
        float weight;
    };

    // Its own generator seeded from the clock: not reproducible.
    Dice() : Dice(SeededRandom::ClockSeed()) {}
    // Its own generator seeded with `seed`: two such dice with equal entries roll alike.
    explicit Dice(int32_t seed)
        : _ownRandom(std::make_unique<SeededRandom>(seed)), _random(_ownRandom.get()) {}
    // Draws from `random`, which must outlive the dice.
    explicit Dice(SeededRandom& random) : _random(&random) {}

    // Appends an entry; the same item may be added again and each entry counts on its own.
    // A negative weight is taken as 0: the entry is never rolled and the others keep their odds.
    void Add(T item, float weight) {
        if (weight < 0) weight = 0;
        _possibilities.push_back({std::move(item), weight});
        _totalWeight += weight;
    }
    void Add(T item, int weight) { Add(std::move(item), static_cast<float>(weight)); }

    // Walks the entries in order with u * total weight, in float arithmetic. A roll that passes
    // every entry (rounding at the top end, or all weights 0) gives the last entry; a dice
    // without entries gives T{} after still taking its sample.
    T Roll() {
        float r = static_cast<float>(_random->NextDouble()) * _totalWeight;
        for (const Possibility& p : _possibilities) {
            if (r < p.weight) return p.item;
            r -= p.weight;
        }
        return _possibilities.empty() ? T{} : _possibilities.back().item;
    }

    const std::vector<Possibility>& Possibilities() const { return _possibilities; }
    float TotalWeight() const { return _totalWeight; }

private:
    std::vector<Possibility> _possibilities;  // insertion order
    std::unique_ptr<SeededRandom> _ownRandom;
    SeededRandom* _random;
    float _totalWeight = 0;
};

}  // namespace codebase
