#pragma once
// The palette of tile colours: entry i of `materials` draws colour index i, and indices past the
// end wrap around. The two special tiles have materials of their own. Each colour also carries a
// symbol, so stacks stay readable for colour-blind players: the renderer draws SymbolOf(index)
// on tiles, preview markers and task icons of that colour. Scene content (GamePalette()).
#include <memory>
#include <vector>

#include "engine/render/Material.h"

namespace game {

// Shapes the renderer knows how to draw on a tile's top face.
enum class TileSymbol { None, Circle, Triangle, Square, Diamond, Star, Cross, Ring, Bar };

class ColorPaletteData {
public:
    std::vector<std::shared_ptr<engine::Material>> materials;
    std::vector<TileSymbol> symbols;  // entry i belongs to materials[i]; missing entries: None
    std::shared_ptr<engine::Material> butterflyMaterial;
    std::shared_ptr<engine::Material> immovableBallMaterial;

    const std::vector<std::shared_ptr<engine::Material>>& Materials() const { return materials; }
    // -3: the ball's, -2: the butterfly's, 0 and above: materials[index mod size]. Any other
    // negative code (-1 is a task key, never a tile) has no material: a programming error.
    const std::shared_ptr<engine::Material>& GetMaterial(int index) const;
    // The symbol of a colour index, wrapped like GetMaterial; None for the special codes.
    TileSymbol SymbolOf(int index) const;
};

// The game's palette: eight colours from a set chosen to stay apart under the common forms of
// colour blindness, each with its own symbol; a pale butterfly and a black ball.
std::shared_ptr<ColorPaletteData> GamePalette();

}  // namespace game
