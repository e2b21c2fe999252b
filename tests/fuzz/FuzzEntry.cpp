// The libFuzzer entry of one harness, chosen when it is built (HIVESTACK_FUZZ_HARNESS).
#include <cstdio>
#include <cstdlib>

#include "Harnesses.h"

namespace {
// Looks the harness up on the first call and keeps it for the rest. An unknown name aborts, so a
// wrong build setting cannot pass as a run that finds nothing.
const fuzz::Harness& Chosen() {
    static const fuzz::Harness* harness = [] {
        const fuzz::Harness* found = fuzz::FindHarness(HIVESTACK_FUZZ_HARNESS);
        if (!found) {
            std::fprintf(stderr, "fuzz: no harness %s\n", HIVESTACK_FUZZ_HARNESS);
            std::abort();
        }
        return found;
    }();
    return *harness;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::PrepareHarnesses();
    return 0;
}

// The view covers the fuzzer's buffer without copying it and has no terminating zero.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Chosen().run(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
