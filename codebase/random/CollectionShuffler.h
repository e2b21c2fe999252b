#pragma once
// Shuffled copies of lists, drawn from a seeded generator: a list of n items takes exactly
// n - 1 samples (none for 0 or 1 items), so a level's later draws stay in step.
#include <utility>
#include <vector>

#include "codebase/random/SeededRandom.h"

namespace codebase::CollectionShuffler {

// A new list with the items of `source` in shuffled order; `source` is left as it was.
template <class T>
std::vector<T> GetShuffled(const std::vector<T>& source, SeededRandom& random) {
    std::vector<T> list = source;
    auto n = static_cast<int32_t>(list.size());
    while (n > 1) {
        int32_t k = random.Next(0, n);
        --n;
        std::swap(list[k], list[n]);
    }
    return list;
}

}  // namespace codebase::CollectionShuffler
