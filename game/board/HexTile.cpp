/*
 * Keeps a tile's colour code and cell binding, and passes its look, height and collider state on
 * to the parts set on the template.
 */
#include "game/board/HexTile.h"

#include "engine/core/Error.h"
#include "game/board/TileUtility.h"

namespace game {

void HexTile::Init(codebase::ServiceLocator*, int colorIndex,
                   std::shared_ptr<engine::Material> material) {
    engine::Check(tileRenderer != nullptr, "HexTile::Init: the tile has no renderer");
    _colorIndex = colorIndex;
    tileRenderer->SetSharedMaterial(std::move(material));
    // A pooled tile may return with its collider off, so each Init turns it on again.
    SetColliderEnabled(true);
}

// The tile stores no height itself: this writes it into the jelly body's bones, and GetHeight
// reads it back from there.
void HexTile::SetHeight(float height) {
    engine::Check(jellyTile != nullptr, "HexTile::SetHeight: the tile has no jelly body");
    jellyTile->SetHeight(height);
}

float HexTile::GetHeight() const {
    engine::Check(jellyTile != nullptr, "HexTile::GetHeight: the tile has no jelly body");
    return jellyTile->GetHeight();
}

void HexTile::SetTileBase(HexTileBase* tileBase) {
    _tileBase = tileBase;
}

void HexTile::SetOutlineEnabled(bool value) {
    if (tileRenderer) tileRenderer->SetOutline(value);
}

void HexTile::SetColliderEnabled(bool value) {
    if (tileCollider) tileCollider->SetEnabled(value);
}

void HexTile::Awake() {
    TileUtility::SetJellyCollidableWithItself(*this, false);
}

}  // namespace game
