/*
 * Checks how text and tile symbols are prepared, from glyph sizes to the pixels of the symbol
 * mask. The font tests follow a requested size to a baked step and then to a quad in an atlas that
 * can grow, and the layout test turns bytes into code points. The tile tests follow a material to
 * a symbol number: a symbol registered for its name wins, then an index in the name, then the hue
 * of its colour, with -1 for no symbol. The registered symbols are shared static state, so the
 * test that sets them resets them before it ends.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/gl/FontAtlas.h"
#include "engine/gl/ProceduralSprites.h"
#include "engine/gl/TextLayout.h"
#include "engine/gl/TileSymbols.h"
#include "engine/render/MaterialSymbols.h"

using namespace engine;
using namespace engine::gl;

namespace {

TEST(FontAtlasTest, GlyphsScaleWithTheirSizeAndKeepTheirPlaceWhenSizesAreAdded) {
    FontAtlas font;
    GlyphQuad small = font.Glyph('H', 20, false);
    GlyphQuad large = font.Glyph('H', 40, false);
    EXPECT_GT(small.y1, small.y0);
    EXPECT_NEAR(large.y1 / small.y1, 2.0f, 0.2f) << "a capital is twice as tall at twice the size";
    EXPECT_NEAR(large.advance / small.advance, 2.0f, 0.2f);
    EXPECT_GT(font.Glyph('H', 20, true).advance, small.advance) << "bold is wider";

    // Adding sizes packs them next to the old ones: glyphs laid out earlier keep their place.
    int height = font.AtlasHeight();
    for (float size : {12.0f, 14.0f, 16.0f}) font.Glyph('a', size, false);
    // An assertion that stops the test, so the exact texture coordinates below are compared only
    // in an atlas of unchanged height.
    ASSERT_EQ(font.AtlasHeight(), height);
    GlyphQuad again = font.Glyph('H', 20, false);
    EXPECT_EQ(again.u0, small.u0);
    EXPECT_EQ(again.v0, small.v0);
}

TEST(FontAtlasTest, TheAtlasGrowsAndAtItsLargestReusesABakedSize) {
    FontAtlas font;
    int before = font.AtlasHeight();
    GlyphQuad first = font.Glyph('W', 64, false);
    for (float size : {72.0f, 80.0f, 96.0f, 112.0f, 128.0f}) font.Glyph('W', size, true);
    EXPECT_GT(font.AtlasHeight(), before);
    // Every step of both faces cannot fit; asking for all of them still gives every glyph.
    for (float size = 10; size <= 128; size *= 1.1f)
        for (bool bold : {false, true}) {
            GlyphQuad g = font.Glyph('W', size, bold);
            ASSERT_GT(g.u1, g.u0) << size;
            // Heights are compared as a share of the size, so one tolerance serves 10 and 128
            // alike, and both faces are held to the regular glyph measured at 64.
            ASSERT_NEAR(g.y1 / size, first.y1 / 64, 0.08f) << size << " keeps its height";
        }
}

TEST(FontAtlasTest, SizesRoundUpToABakedStep) {
    EXPECT_EQ(FontAtlas::StepFor(24), 24);
    EXPECT_EQ(FontAtlas::StepFor(25), 24) << "within 8 percent a step is reused";
    // 27 is 12.5 percent above 24, too far to reuse it, while 25 is only about 4 percent above.
    EXPECT_EQ(FontAtlas::StepFor(27), 28);
    EXPECT_EQ(FontAtlas::StepFor(1000), 128) << "larger text scales the largest step";
}

TEST(TextLayoutTest, Utf8DecodesLatinAndRefusesBrokenBytes) {
    // The two bytes carry the bits 3 and 0x29: 3 * 64 + 41 = 233, which is 0xe9.
    EXPECT_EQ(DecodeUtf8("a\xc3\xa9"), (std::vector<uint32_t>{'a', 0xe9}));
    EXPECT_EQ(DecodeUtf8("\xe2\x82\xac"), (std::vector<uint32_t>{0x20ac}));
    EXPECT_EQ(DecodeUtf8("\xc3"), (std::vector<uint32_t>{'?'}));
    // The lead byte lacks its continuation, so it alone becomes '?' and the x after it is kept.
    EXPECT_EQ(DecodeUtf8("\xc3x"), (std::vector<uint32_t>{'?', 'x'}));
}

TEST(TileSymbolsTest, APaletteIndexInTheNamePicksTheSymbol) {
    struct NameCase {
        const char* name;
        int symbol;
    };
    // Indices wrap round the eight symbols, so 9 gives 9 - 8 = 1. "(Instance)" endings, even
    // repeated, don't hide the index, and a name without one gives -1.
    const NameCase cases[] = {{"Palette 0", 0},
                              {"Palette 3", 3},
                              {"Color_7", 7},
                              {"Palette 9", 1},
                              {"Palette 2 (Instance)", 2},
                              {"Palette 4 (Instance) (Instance)", 4},
                              {"Ball", -1},
                              {"", -1}};
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SymbolForName(c.name), c.symbol);
    }
    std::set<int> symbols;
    // Every material is white, which has no hue, so only the index in the name can tell the
    // symbols apart.
    for (int i = 0; i < ProceduralSprites::SymbolCount; ++i)
        symbols.insert(SymbolFor(*Material::Make("Palette " + std::to_string(i), Color::White())));
    EXPECT_EQ(symbols.size(), static_cast<size_t>(ProceduralSprites::SymbolCount))
        << "eight colours, eight symbols";
}

TEST(TileSymbolsTest, ThePalettesOwnChoiceComesFirst) {
    // Hues alone would give these two the same symbol.
    auto orange = Material::Make("Tile Orange", Color::Hex(0xE69F00));
    auto vermillion = Material::Make("Tile Vermillion", Color::Hex(0xD55E00));
    auto grey = Material::Make("Tile Light Grey", Color::Hex(0xBBBBBB));
    EXPECT_EQ(SymbolFor(*orange), SymbolFor(*vermillion));
    EXPECT_EQ(SymbolFor(*grey), -1);
    MaterialSymbols::Set("Tile Orange", MaterialSymbol::Circle);
    MaterialSymbols::Set("Tile Vermillion", MaterialSymbol::Cross);
    MaterialSymbols::Set("Tile Light Grey", MaterialSymbol::Bar);
    EXPECT_EQ(SymbolFor(*orange), 0);
    EXPECT_EQ(SymbolFor(*vermillion), 5);
    EXPECT_EQ(SymbolFor(*Material::Make("Tile Light Grey (Instance)", Color::White())), 7)
        << "a renderer's own copy keeps the symbol";
    // Without this the registered names would outlive the test; the grey going back to -1 shows
    // they are gone.
    MaterialSymbols::Reset();
    EXPECT_EQ(SymbolFor(*grey), -1);
}

TEST(TileSymbolsTest, WithoutAnIndexTheHueDecidesAndGreysShowNone) {
    EXPECT_EQ(SymbolFor(*Material::Make("Red", Color(1, 0, 0))),
              SymbolForHue(Color(0.8f, 0.1f, 0.1f)));
    EXPECT_NE(SymbolForHue(Color(1, 0, 0)), SymbolForHue(Color(0, 0, 1)));
    EXPECT_NE(SymbolForHue(Color(1, 1, 0)), SymbolForHue(Color(0, 1, 0)));
    // The channels differ by only 0.02, too little to count as a hue; black has none at all.
    EXPECT_EQ(SymbolForHue(Color(0.5f, 0.5f, 0.52f)), -1);
    EXPECT_EQ(SymbolForHue(Color(0, 0, 0)), -1);
}

TEST(ProceduralSpritesTest, SymbolsAreDistinctShapesInsideTheirCells) {
    Picture mask = ProceduralSprites::SymbolAtlas();
    const int cell = ProceduralSprites::Cell;
    ASSERT_EQ(mask.width, cell * ProceduralSprites::SymbolCount);
    std::set<std::vector<uint8_t>> shapes;
    for (int s = 0; s < ProceduralSprites::SymbolCount; ++s) {
        SCOPED_TRACE(ProceduralSprites::SymbolName(s));
        std::vector<uint8_t> pixels;
        size_t covered = 0;
        for (int y = 0; y < cell; ++y)
            for (int x = 0; x < cell; ++x) {
                // The cells lie side by side in one row of the mask, one byte a pixel, so symbol s
                // starts s * cell bytes into each line.
                uint8_t v = mask.pixels[static_cast<size_t>(y) * mask.width + s * cell + x];
                // Reduced to on or off, two symbols that differ only in faint edge pixels count as
                // the same shape in the set.
                pixels.push_back(v > 127);
                covered += v > 127;
                // The border stays empty so a symbol never bleeds into the tile's rim.
                if (x < 4 || y < 4 || x >= cell - 4 || y >= cell - 4) {
                    ASSERT_EQ(v, 0);
                }
            }
        EXPECT_GT(covered, static_cast<size_t>(cell * cell / 12));
        shapes.insert(pixels);
    }
    EXPECT_EQ(shapes.size(), static_cast<size_t>(ProceduralSprites::SymbolCount));
}

}  // namespace
