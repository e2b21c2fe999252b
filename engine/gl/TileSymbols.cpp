/*
 * Turns a material into a symbol index by trying its sources in order of precedence, each one
 * reached when the one before gives no answer. A result of -1 means the tile shows none.
 */
#include "engine/gl/TileSymbols.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/gl/ProceduralSprites.h"
#include "engine/render/MaterialSymbols.h"

namespace engine::gl {

int SymbolForName(const std::string& name) {
    std::string base = BaseMaterialName(name);
    size_t end = base.size();
    size_t start = end;
    while (start > 0 && std::isdigit(static_cast<unsigned char>(base[start - 1]))) --start;
    // The limit of six digits also keeps std::stoi within int range.
    if (start == end || end - start > 6) return -1;
    return std::stoi(base.substr(start)) % ProceduralSprites::SymbolCount;
}

int SymbolForHue(Color c) {
    float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    // Passing this test means hi > lo, so the hue divisions below cannot divide by zero.
    if (hi <= 0 || (hi - lo) / hi < 0.2f) return -1;
    float hue;
    if (hi == c.r)
        hue = std::fmod((c.g - c.b) / (hi - lo) + 6.0f, 6.0f);
    else if (hi == c.g)
        hue = (c.b - c.r) / (hi - lo) + 2.0f;
    else
        hue = (c.r - c.g) / (hi - lo) + 4.0f;
    // Adding 0.5 centres band 0 on pure red; with eight symbols hue 5.8 gives 8.23, which wraps to
    // 0.
    int band = static_cast<int>(hue / 6.0f * ProceduralSprites::SymbolCount + 0.5f);
    return band % ProceduralSprites::SymbolCount;
}

int SymbolFor(const Material& material) {
    if (auto chosen = MaterialSymbols::Find(material.name)) return static_cast<int>(*chosen);
    int byName = SymbolForName(material.name);
    return byName >= 0 ? byName : SymbolForHue(material.color);
}

}  // namespace engine::gl
