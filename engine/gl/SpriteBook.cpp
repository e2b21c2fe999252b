/*
 * Turns sprite names and indices into UV rects of one atlas, which the constructor uploads. Names
 * are matched in lower case against the procedural sprite list, whose order is also the order of
 * the cells; its last entry is the white cell that serves as the fallback.
 */
#include "engine/gl/SpriteBook.h"

#include <algorithm>
#include <cctype>

#include "engine/gl/ProceduralSprites.h"

namespace engine::gl {

namespace {

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Exact matches go first, so a name is never taken by a shorter one it contains. Among contained
// names the earliest in the list wins.
int IndexOf(const std::string& name) {
    const auto& names = ProceduralSprites::SpriteNames();
    std::string lower = Lower(name);
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == lower) return static_cast<int>(i);
    for (size_t i = 0; i < names.size(); ++i)
        if (lower.find(names[i]) != std::string::npos) return static_cast<int>(i);
    return static_cast<int>(names.size()) - 1;  // "white"
}

}  // namespace

SpriteBook::SpriteBook() {
    _texture.Upload(ProceduralSprites::TakeSpriteAtlas(), 4, true);
}

UvRect SpriteBook::Cell(int index) {
    using namespace ProceduralSprites;
    // Rounds up: 10 names in 4 columns give (10 + 3) / 4 = 3 rows. Row 0 lies at the top, where v
    // is 1.
    int rows = static_cast<int>((SpriteNames().size() + Columns - 1) / Columns);
    int column = index % Columns, row = index / Columns;
    // Half a texel in from each edge so linear filtering never reads the neighbour.
    float texel = 1.0f / (Columns * ProceduralSprites::Cell);
    float rowTexel = 1.0f / static_cast<float>(rows * ProceduralSprites::Cell);
    float u0 = static_cast<float>(column) / Columns + texel * 0.5f;
    float u1 = static_cast<float>(column + 1) / Columns - texel * 0.5f;
    float v1 = 1.0f - static_cast<float>(row) / rows - rowTexel * 0.5f;
    float v0 = 1.0f - static_cast<float>(row + 1) / rows + rowTexel * 0.5f;
    return {u0, v0, u1, v1};
}

UvRect SpriteBook::White() {
    UvRect cell = Cell(static_cast<int>(ProceduralSprites::SpriteNames().size()) - 1);
    float du = (cell.u1 - cell.u0) * 0.5f, dv = (cell.v1 - cell.v0) * 0.5f;
    // Keeps the middle half of the cell, a quarter in from each side, well away from its
    // neighbours.
    return {cell.u0 + du * 0.5f, cell.v0 + dv * 0.5f, cell.u1 - du * 0.5f, cell.v1 - dv * 0.5f};
}

UvRect SpriteBook::Find(const std::string& name) {
    if (name.empty()) return White();
    int index = IndexOf(name);
    return index == static_cast<int>(ProceduralSprites::SpriteNames().size()) - 1 ? White()
                                                                                  : Cell(index);
}

bool SpriteBook::IsRounded(const std::string& name) {
    // 6 is a position in SpriteNames, so reordering that list breaks this.
    return !name.empty() && IndexOf(name) == 6;
}

UvRect SpriteBook::Inline(int sprite) {
    if (sprite < 0 || sprite > 4) return sprite < 0 ? White() : Cell(0);
    return Cell(sprite);
}

}  // namespace engine::gl
