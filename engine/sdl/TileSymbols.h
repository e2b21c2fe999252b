#pragma once
// Which symbol a tile's top face shows, so no palette colour is told by colour alone. Materials
// carry no symbol index, so it is read from the material's name: a palette material's name ends
// in its colour index ("Palette 3", "Color_3", also as "... (Instance)"), and the index picks
// one of the eight symbols in turn. A name without a number falls back to the colour's hue, in
// eight bands; greys show no symbol.
#include <string>

#include "engine/render/Material.h"

namespace engine::sdl {

// The symbol (0 to ProceduralSprites::SymbolCount - 1), or -1 for none.
int SymbolFor(const Material& material);
int SymbolForName(const std::string& name);  // -1 when the name holds no index
int SymbolForHue(Color color);               // -1 for greys

}  // namespace engine::sdl
