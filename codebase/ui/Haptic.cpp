/*
 * Every pulse reads the setting and looks up the current output at the moment of the call, so a
 * changed setting counts from the next pulse on.
 */
#include "codebase/ui/Haptic.h"

#include "engine/platform/Haptics.h"

namespace codebase {

using engine::HapticImpact;
using engine::HapticsOutput;

void Haptic::Win() {
    if (Active()) HapticsOutput::Current().Success();
}
void Haptic::Light() {
    if (Active()) HapticsOutput::Current().Impact(HapticImpact::Light);
}
void Haptic::Medium() {
    if (Active()) HapticsOutput::Current().Impact(HapticImpact::Medium);
}
void Haptic::Heavy() {
    if (Active()) HapticsOutput::Current().Impact(HapticImpact::Heavy);
}

}  // namespace codebase
