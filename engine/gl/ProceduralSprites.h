#pragma once
// The built-in pictures, drawn in code at start-up: the interface sprites ("coin", "star",
// "hand", "butterfly", "ball", "circle", "rounded", "arrow", "rotate", and "glow", "check",
// "confetti" for effects and toggles) as RGBA cells of one atlas, and the tile symbols (one per
// palette colour, so no colour is told by colour alone) as coverage masks. Pure pixels; the
// renderer uploads them.
#include <cstdint>
#include <string>
#include <vector>

namespace engine::gl {

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;  // RGBA for sprites, one byte per pixel for masks; top row first
};

namespace ProceduralSprites {

inline constexpr int Cell = 128;   // pixels per sprite or symbol, square
inline constexpr int Columns = 8;  // cells per atlas row
// Circle, triangle, square, diamond, star, cross, ring, bar: engine::MaterialSymbol's order.
inline constexpr int SymbolCount = 8;
// Where the rounded rect's corners end inside its cell, for nine-slice drawing.
inline constexpr int RoundedBorder = 48;

// Sprite names in atlas order; "white" (a solid cell) comes last.
const std::vector<std::string>& SpriteNames();
// All sprites in one atlas, Columns cells wide.
Picture SpriteAtlas();
// Starts drawing the sprite atlas on a thread of its own, so that start-up opens the window
// meanwhile; TakeSpriteAtlas then waits for it.
void DrawSpriteAtlasAhead();
// The atlas drawn ahead, when one was started and not taken yet; else SpriteAtlas().
Picture TakeSpriteAtlas();
// All symbols side by side in one row: a coverage mask, bottom row of each symbol at the
// picture's bottom (row 0 of the picture is the top), so uv (0, 0) is a symbol's lower left.
Picture SymbolAtlas();
const char* SymbolName(int symbol);

}  // namespace ProceduralSprites
}  // namespace engine::gl
