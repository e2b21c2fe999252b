#pragma once
// Places a level's stacks and chooses where and which stacks appear next.
#include <memory>

#include "game/app/GameMonoService.h"
#include "game/level/ColorPaletteData.h"

namespace game {

class HexTile;
class ButterflyTile;
class ImmovableBallTile;

class HexTileManager : public MyGameMonoService {
public:
    // Class-wide: the world height of one ordinary tile slot, read by every stack's place
    // positions. The value here matches the tile template of BoardTemplates at the default
    // tile height; Init is to compute it from the template's rendered bounds.
    static inline float TileHeight = 0.3f;

    // Scene settings (BoardTemplates): the three tile templates and the palette.
    HexTile* hexTileTemplate = nullptr;
    ButterflyTile* butterflyTileTemplate = nullptr;
    ImmovableBallTile* immovableBallTileTemplate = nullptr;
    std::shared_ptr<ColorPaletteData> colorPalette;
    const ColorPaletteData& ColorPalette() const { return *colorPalette; }
};

}  // namespace game
