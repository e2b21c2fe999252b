#pragma once
// What the two special tiles share: the arrow that shows where they are buried. The arrow
// follows the height of the stack the tile is bound to, through that stack's add and remove
// events, and only that stack's.
#include "game/board/HexTile.h"
#include "game/board/TileArrow.h"

namespace game {

class SpecialTile : public HexTile {
public:
    static constexpr float ArrowSeconds = 0.2f;

    TileArrow* arrow = nullptr;  // scene setting
    TileArrow* Arrow() const { return arrow; }

    // The ordinary tile's Init, then the arrow starts: it follows the camera and spins.
    void Init(codebase::ServiceLocator* locator, int colorIndex,
              std::shared_ptr<engine::Material> material) override;
    // Stops following the old stack, follows the new one (and moves there once).
    void SetTileBase(HexTileBase* tileBase) override;
    // Moves the arrow to the height where an ordinary tile would go on top of the stack, over
    // 0.2 s. Nothing happens while the tile is not in its stack: it is on its way to another,
    // or it has been claimed and waits in the pool.
    void AdjustArrowAltitude(HexTile* changed);
};

}  // namespace game
