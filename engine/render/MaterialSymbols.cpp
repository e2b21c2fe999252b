/*
 * Keeps one process-wide map from base material names to symbols. Set, Clear and Find strip the
 * copy suffix before they touch the map, so a copy and its source share one entry.
 */
#include "engine/render/MaterialSymbols.h"

#include <map>

namespace engine {

namespace {

std::map<std::string, MaterialSymbol>& Table() {
    static std::map<std::string, MaterialSymbol> table;
    return table;
}

}  // namespace

std::string BaseMaterialName(const std::string& name) {
    const std::string instance = " (Instance)";
    std::string base = name;
    // Loops because a copy of a copy carries the suffix twice: "Red (Instance) (Instance)" loses
    // 11 characters a pass and ends as "Red". The size test keeps the unsigned subtraction from
    // wrapping.
    while (base.size() >= instance.size() &&
           base.compare(base.size() - instance.size(), instance.size(), instance) == 0)
        base.resize(base.size() - instance.size());
    return base;
}

void MaterialSymbols::Set(const std::string& materialName, MaterialSymbol symbol) {
    Table()[BaseMaterialName(materialName)] = symbol;
}

void MaterialSymbols::Clear(const std::string& materialName) {
    Table().erase(BaseMaterialName(materialName));
}

std::optional<MaterialSymbol> MaterialSymbols::Find(const std::string& materialName) {
    auto found = Table().find(BaseMaterialName(materialName));
    if (found == Table().end()) return std::nullopt;
    return found->second;
}

void MaterialSymbols::Reset() {
    Table().clear();
}

}  // namespace engine
