/*
 * Keeps the process's haptics output in one slot made on first use; installing null puts a silent
 * one back, so Current has an object to return.
 */
#include "engine/platform/Haptics.h"

namespace engine {

namespace {
std::unique_ptr<HapticsOutput>& Slot() {
    static std::unique_ptr<HapticsOutput> output = std::make_unique<HapticsOutput>();
    return output;
}
}  // namespace

HapticsOutput& HapticsOutput::Current() { return *Slot(); }

void HapticsOutput::Install(std::unique_ptr<HapticsOutput> output) {
    Slot() = output ? std::move(output) : std::make_unique<HapticsOutput>();
}

}  // namespace engine
