#pragma once
// Which symbol a tile's top face shows. First the palette's own choice (MaterialSymbols, by
// material name); failing that a colour index at the end of the name ("Palette 3", "Color_3",
// also as "... (Instance)") picks one of the eight symbols in turn; failing that the colour's
// hue, in eight bands, and greys show no symbol.
#include <string>

#include "engine/render/Material.h"

namespace engine::gl {

// The symbol (0 to ProceduralSprites::SymbolCount - 1, in MaterialSymbol's order), or -1.
int SymbolFor(const Material& material);
int SymbolForName(const std::string& name);  // -1 when the name holds no index
int SymbolForHue(Color color);               // -1 for greys

}  // namespace engine::gl
