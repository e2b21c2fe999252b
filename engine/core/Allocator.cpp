#include "engine/core/Allocator.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void TuneAllocator() {
#if defined(__GLIBC__)
    // Large blocks (a frame read back, atlases and their mip levels, sound clips) get mappings of
    // their own and go back to the system when freed. Left to itself the allocator raises this
    // bound after the first such block is freed, and later ones become holes in the heap that stay
    // resident.
    mallopt(M_MMAP_THRESHOLD, AllocatorMapThreshold);
    // A frame that redraws most of the screen has the software GL take and free a couple of MB in
    // smaller blocks inside its draw calls. With the heap's free top handed back at 128 KiB, every
    // such frame faulted those pages in again: about 400 faults and a few ms of the game thread
    // each. Those blocks are live at the peak anyway, so keeping the free top costs no peak memory.
    mallopt(M_TRIM_THRESHOLD, AllocatorTrimThreshold);
#endif
}

}  // namespace engine
