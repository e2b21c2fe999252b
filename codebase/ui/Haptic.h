#pragma once
// Haptic pulses for the game's moments, switched by the player's haptics setting: on while the
// setting's item holds exactly 1 (on when no item was given).
#include "codebase/inventory/InventoryItem.h"

namespace codebase {

class Haptic {
public:
    static bool Active() { return !_item || _item->Amount() == 1; }
    // The item lives one scene; the settings service gives the new one at every start.
    static void SetHapticItem(InventoryItem* item) { _item = item; }

    static void Win();
    static void Light();
    static void Medium();
    static void Heavy();

private:
    static inline InventoryItem* _item = nullptr;
};

}  // namespace codebase
