/*
 * Pins down how a palette index turns into a material and a symbol. The first test builds a small
 * palette by hand to show the wrap and the negative codes; the second inspects the palette of the
 * game itself, whose colours and symbols have to be distinct.
 */
#include "game/level/ColorPaletteData.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Error.h"
#include "game/level/ColorCodes.h"

using namespace game;

namespace {

TEST(ColorPaletteDataTest, IndicesWrapAndTheSpecialCodesHaveMaterialsOfTheirOwn) {
    ColorPaletteData palette;
    for (int i = 0; i < 6; ++i)
        palette.materials.push_back(
            engine::Material::Make("m" + std::to_string(i), engine::Color::White()));
    palette.symbols = {TileSymbol::Circle, TileSymbol::Star};
    palette.butterflyMaterial = engine::Material::Make("butterfly", engine::Color::White());
    palette.immovableBallMaterial = engine::Material::Make("ball", engine::Color::Black());
    struct Case {
        int index;
        std::string material;
        TileSymbol symbol;
    };
    // Six materials and two symbols: index 7 wraps to 7 mod 6 = 1, so m1 and Star. Index 5 gives
    // None because the symbol follows the wrapped material index and the symbol list is not
    // wrapped by itself; 5 mod 2 would give Star.
    const Case cases[] = {{0, "m0", TileSymbol::Circle},
                          {7, "m1", TileSymbol::Star},
                          {12, "m0", TileSymbol::Circle},
                          {5, "m5", TileSymbol::None},
                          {ButterflyColor, "butterfly", TileSymbol::None},
                          {ImmovableBallColor, "ball", TileSymbol::None}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(palette.GetMaterial(c.index)->name, c.material);
        EXPECT_EQ(palette.SymbolOf(c.index), c.symbol);
    }
    EXPECT_THROW(palette.GetMaterial(AnyColor), engine::ProgrammingError);
    EXPECT_THROW(palette.GetMaterial(-4), engine::ProgrammingError);
}

TEST(ColorPaletteDataTest, TheGamePaletteGivesEveryColourItsOwnLookAndSymbol) {
    auto palette = GamePalette();
    ASSERT_GE(palette->Materials().size(), 6u);
    std::set<unsigned> colors;
    std::set<TileSymbol> symbols;
    for (size_t i = 0; i < palette->Materials().size(); ++i) {
        const engine::Color c = palette->Materials()[i]->color;
        // Packs the channels into one number, 0xRRGGBB, for the set. The cast drops fractions, so
        // colours less than 1/255 apart may count as equal.
        colors.insert(static_cast<unsigned>(c.r * 255) << 16 |
                      static_cast<unsigned>(c.g * 255) << 8 | static_cast<unsigned>(c.b * 255));
        symbols.insert(palette->SymbolOf(static_cast<int>(i)));
    }
    EXPECT_EQ(colors.size(), palette->Materials().size());
    EXPECT_EQ(symbols.size(), palette->Materials().size());
    EXPECT_EQ(symbols.count(TileSymbol::None), 0u);
}

}  // namespace
