#pragma once
// The player's two settings, stored as inventory items: 1 is on, 0 off.
#include "codebase/inventory/InventoryItem.h"

namespace codebase {

class SoundItem final : public InventoryItem {};   // sound on while above 0
class HapticItem final : public InventoryItem {};  // haptics on while exactly 1

}  // namespace codebase
