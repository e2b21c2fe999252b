/*
 * Maps colour codes to materials and face symbols, and builds the game's palette. Both lookups
 * wrap an index by the number of materials, so a colour and its symbol stay paired however high
 * the index goes. GamePalette also registers each symbol with the renderer under its material's
 * name, so the two have to change together.
 */
#include "game/level/ColorPaletteData.h"

#include "engine/render/MaterialSymbols.h"

#include <string>

#include "engine/core/Error.h"
#include "game/level/ColorCodes.h"

namespace game {

// GamePalette casts symbol - 1 to the renderer's enum. Comparing the last members stops the build
// when a shape is added before Bar in just one enum; the order in between has to be kept equal by
// hand.
static_assert(static_cast<int>(TileSymbol::Bar) - 1 ==
                  static_cast<int>(engine::MaterialSymbol::Bar),
              "the palette's symbols follow the renderer's order, after None");

namespace {

// Needs index >= 0 and count > 0: a negative index would become a huge size_t, and a count of 0
// would divide by zero.
size_t Wrapped(int index, size_t count) {
    return static_cast<size_t>(index) % count;
}

}  // namespace

const std::shared_ptr<engine::Material>& ColorPaletteData::GetMaterial(int index) const {
    if (index == ImmovableBallColor) return immovableBallMaterial;
    if (index == ButterflyColor) return butterflyMaterial;
    engine::Check(index >= 0, [&] {
        return "ColorPaletteData::GetMaterial: colour code " + std::to_string(index) +
               " is not a tile colour";
    });
    engine::Check(!materials.empty(), "ColorPaletteData::GetMaterial: the palette is empty");
    return materials[Wrapped(index, materials.size())];
}

TileSymbol ColorPaletteData::SymbolOf(int index) const {
    if (index < 0 || materials.empty()) return TileSymbol::None;
    // Wrapped by the materials, not the symbols: with 8 materials, index 9 is entry 1, Sky Blue
    // with its Triangle.
    size_t i = Wrapped(index, materials.size());
    return i < symbols.size() ? symbols[i] : TileSymbol::None;
}

std::shared_ptr<ColorPaletteData> GamePalette() {
    struct Entry {
        const char* name;
        unsigned rgb;
        TileSymbol symbol;
    };
    // Okabe and Ito's set without its black, which the ball uses, and a light grey.
    const Entry entries[] = {
        {"Orange", 0xE69F00, TileSymbol::Circle},
        {"Sky Blue", 0x56B4E9, TileSymbol::Triangle},
        {"Bluish Green", 0x009E73, TileSymbol::Square},
        {"Yellow", 0xF0E442, TileSymbol::Diamond},
        {"Blue", 0x0072B2, TileSymbol::Star},
        {"Vermillion", 0xD55E00, TileSymbol::Cross},
        {"Reddish Purple", 0xCC79A7, TileSymbol::Ring},
        {"Light Grey", 0xBBBBBB, TileSymbol::Bar},
    };
    auto palette = std::make_shared<ColorPaletteData>();
    for (const Entry& e : entries) {
        palette->materials.push_back(
            engine::Material::Make(std::string("Tile ") + e.name, engine::Color::Hex(e.rgb)));
        palette->symbols.push_back(e.symbol);
        // The renderer draws the symbol of a tile's material on its top face.
        engine::MaterialSymbols::Set(
            palette->materials.back()->name,
            static_cast<engine::MaterialSymbol>(static_cast<int>(e.symbol) - 1));
    }
    palette->butterflyMaterial =
        engine::Material::Make("Butterfly Tile", engine::Color::Hex(0xF4EEFF));
    palette->immovableBallMaterial =
        engine::Material::Make("Immovable Ball", engine::Color::Hex(0x1A1A1A));
    return palette;
}

}  // namespace game
