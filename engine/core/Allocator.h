#pragma once
// How the process's allocator hands memory back to the system, set once before anything is
// drawn: by main(), and by the benchmarks that run the game's frames as the game runs them.

namespace engine {

// Blocks of at least this many bytes get mappings of their own.
constexpr int AllocatorMapThreshold = 128 * 1024;
// The heap's free top goes back to the system once it is larger than this.
constexpr int AllocatorTrimThreshold = 16 * 1024 * 1024;

// Does nothing where the C library is not glibc.
void TuneAllocator();

}  // namespace engine
