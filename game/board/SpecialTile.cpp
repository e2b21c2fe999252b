/*
 * Extends the ordinary tile with an arrow that tracks the height of its current stack through that
 * stack's events.
 */
#include "game/board/SpecialTile.h"

#include "engine/core/Error.h"
#include "game/board/HexTileBase.h"

namespace game {

void SpecialTile::Init(codebase::ServiceLocator* locator, int colorIndex,
                       std::shared_ptr<engine::Material> material) {
    HexTile::Init(locator, colorIndex, std::move(material));
    engine::Check(arrow != nullptr, "SpecialTile::Init: the tile has no arrow");
    arrow->Init(locator);
    arrow->StartRotate();
}

void SpecialTile::SetTileBase(HexTileBase* tileBase) {
    // Dropping the old handlers first also keeps a rebind to the same stack from subscribing
    // twice.
    if (HexTileBase* old = TileBase()) {
        old->OnTileAdded.Remove(this, &SpecialTile::AdjustArrowAltitude);
        old->OnTileRemoved.Remove(this, &SpecialTile::AdjustArrowAltitude);
    }
    HexTile::SetTileBase(tileBase);
    if (!tileBase) return;
    // The base class has stored the new stack by now, which AdjustArrowAltitude reads. If the tile
    // is not yet in it, this call does nothing and a later add event moves the arrow.
    AdjustArrowAltitude(nullptr);
    tileBase->OnTileAdded.Add(this, &SpecialTile::AdjustArrowAltitude);
    tileBase->OnTileRemoved.Add(this, &SpecialTile::AdjustArrowAltitude);
}

void SpecialTile::AdjustArrowAltitude(HexTile*) {
    HexTileBase* tileBase = TileBase();
    if (!tileBase || tileBase->IsEmpty() || !tileBase->Contains(this)) return;
    arrow->SetAltitude(tileBase->GetTopPlacePoint(0).y, ArrowSeconds);
}

}  // namespace game
