#pragma once
// The symbol a tile shows on its top face for its material's colour, so no colour is told by
// colour alone. The palette registers its materials here by name (a material's own copy, named
// "<name> (Instance)", shows the same symbol); the window backend draws the symbol, headless runs
// only keep the table. Class-wide: it outlives scene reloads, and registering again replaces.
#include <optional>
#include <string>

namespace engine {

// The symbols, in the order the backend draws them.
enum class MaterialSymbol { Circle, Triangle, Square, Diamond, Star, Cross, Ring, Bar };
inline constexpr int MaterialSymbolCount = 8;

class MaterialSymbols {
public:
    static void Set(const std::string& materialName, MaterialSymbol symbol);
    static void Clear(const std::string& materialName);
    // The symbol of `materialName`, or of the material it is a copy of; none when unregistered.
    static std::optional<MaterialSymbol> Find(const std::string& materialName);
    static void Reset();
};

// `name` without the " (Instance)" suffixes that per-renderer copies add.
std::string BaseMaterialName(const std::string& name);

}  // namespace engine
