#pragma once
// The readers of outside input, each as one function that takes any bytes: the fuzzers call them
// with generated inputs, and the corpus test runs every stored input through them again. A
// harness returns normally for every input, readable or not; a crash, a sanitizer report or an
// uncaught exception is a fault. A harness that knows what a reading must hold (a round trip, a
// written rule) checks it and aborts with a message when it does not.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace fuzz {

struct Harness {
    const char* name;  // also the folder of its corpus, tests/fuzz/corpus/<name>
    void (*run)(std::string_view input);
};

// Every harness: level, save, master_text, int_list, replay, remote_config.
const std::vector<Harness>& Harnesses();
// The harness called `name`, or null.
const Harness* FindHarness(std::string_view name);

// Once per process, before the first input: quietens the readers' reports on stderr (the
// sanitizers write past it) and installs what the readers need.
void PrepareHarnesses();

}  // namespace fuzz
