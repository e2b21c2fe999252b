#include "game/level/LevelData.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <type_traits>

#include "engine/core/Error.h"
#include "engine/core/JsonInput.h"

namespace game {

using nlohmann::json;

namespace {

// Reads member `key` of `object` into `out` when present; a member of the wrong type is bad
// input and names itself.
template <class T>
void Read(const json& object, const char* key, T& out, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return;
    bool fits;
    if constexpr (std::is_same_v<T, bool>)
        fits = it->is_boolean();
    else if constexpr (std::is_integral_v<T>)
        fits = engine::JsonInt32(*it).has_value();
    else
        fits = it->is_number() && std::abs(it->get<double>()) <= FLT_MAX;
    if (!fits) {
        const char* expected = std::is_same_v<T, bool> ? "true or false"
                               : std::is_integral_v<T> ? "a 32-bit integer"
                                                       : "a number that fits a float";
        throw engine::InputError(where + "\"" + key + "\" should be " + expected + ", not " +
                                 engine::JsonExcerpt(*it));
    }
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>)
        out = *engine::JsonInt32(*it);
    else
        out = it->get<T>();
}

void RequireObject(const json& j, const std::string& where) {
    if (!j.is_object())
        throw engine::InputError(where + "should be an object, not " + engine::JsonExcerpt(j));
}

template <class T, class F>
void ReadList(const json& object, const char* key, std::vector<T>& out, const std::string& where,
              F readItem) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return;
    if (!it->is_array()) throw engine::InputError(where + "\"" + key + "\" should be an array");
    for (size_t i = 0; i < it->size(); ++i)
        out.push_back(readItem((*it)[i], where + key + "[" + std::to_string(i) + "]."));
}

// The double nearest to the shortest decimal of `f`, so 0.1f is written as 0.1.
double ShortestDouble(float f) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, f);
    return std::stod(std::string(buffer, result.ptr));
}

int ReadInt(const json& j, const std::string& where) {
    const auto value = engine::JsonInt32(j);
    if (!value)
        throw engine::InputError(where + " should be a 32-bit integer, not " +
                                 engine::JsonExcerpt(j));
    return *value;
}

}  // namespace

std::shared_ptr<Level> LevelData::Get() const { return std::make_shared<Level>(*this); }

LevelData LevelData::FromJson(const std::string& text) {
    const json j = engine::ParseJsonInput(text, "the level");
    RequireObject(j, "the level ");
    LevelData d;
    const std::string at = "level member ";
    Read(j, "sizeX", d.sizeX, at);
    Read(j, "sizeY", d.sizeY, at);
    Read(j, "moveCount", d.moveCount, at);
    Read(j, "time", d.time, at);
    Read(j, "customSeed", d.customSeed, at);
    Read(j, "seed", d.seed, at);
    Read(j, "autoTask", d.autoTask, at);
    Read(j, "butterflyFrequency", d.butterflyFrequency, at);
    Read(j, "ballFrequency", d.ballFrequency, at);
    Read(j, "manuelTiles", d.manuelTiles, at);
    Read(j, "useCustomColors", d.useCustomColors, at);
    ReadList(j, "tasks", *d.tasks, at, [](const json& t, const std::string& where) {
        RequireObject(t, where);
        LevelTaskData task;
        Read(t, "colorIndex", task.colorIndex, where);
        Read(t, "targetCount", task.targetCount, where);
        return task;
    });
    ReadList(j, "tileBases", *d.tileBases, at, [](const json& b, const std::string& where) {
        RequireObject(b, where);
        HexTileBaseData base;
        if (auto cell = b.find("cellIndex"); cell != b.end() && !cell->is_null()) {
            RequireObject(*cell, where + "cellIndex ");
            Read(*cell, "x", base.cellIndex.x, where + "cellIndex.");
            Read(*cell, "y", base.cellIndex.y, where + "cellIndex.");
            Read(*cell, "z", base.cellIndex.z, where + "cellIndex.");
        }
        ReadList(b, "tileColors", base.tileColors, where, ReadInt);
        return base;
    });
    ReadList(j, "colorList", *d.colorList, at, ReadInt);
    ReadList(j, "additionalColorList", *d.additionalColorList, at,
             [](const json& a, const std::string& where) {
                 RequireObject(a, where);
                 LevelAdditionalColorData color;
                 Read(a, "colorIndex", color.colorIndex, where);
                 Read(a, "openMoveCount", color.openMoveCount, where);
                 return color;
             });
    return d;
}

std::string LevelData::ToJson() const {
    using ordered = nlohmann::ordered_json;
    ordered tasksJson = ordered::array(), basesJson = ordered::array(), extraJson = ordered::array();
    for (const auto& t : *tasks) tasksJson.push_back({{"colorIndex", t.colorIndex}, {"targetCount", t.targetCount}});
    for (const auto& b : *tileBases)
        basesJson.push_back(
            {{"cellIndex", {{"x", b.cellIndex.x}, {"y", b.cellIndex.y}, {"z", b.cellIndex.z}}},
             {"tileColors", b.tileColors}});
    for (const auto& a : *additionalColorList)
        extraJson.push_back({{"colorIndex", a.colorIndex}, {"openMoveCount", a.openMoveCount}});
    // Members in declaration order, as the save and the level files are written.
    ordered j = ordered::object();
    j["sizeX"] = ShortestDouble(sizeX);
    j["sizeY"] = sizeY;
    j["moveCount"] = moveCount;
    j["time"] = ShortestDouble(time);
    j["customSeed"] = customSeed;
    j["seed"] = seed;
    j["autoTask"] = autoTask;
    j["tasks"] = tasksJson;
    j["butterflyFrequency"] = butterflyFrequency;
    j["ballFrequency"] = ballFrequency;
    j["manuelTiles"] = manuelTiles;
    j["tileBases"] = basesJson;
    j["useCustomColors"] = useCustomColors;
    j["colorList"] = *colorList;
    j["additionalColorList"] = extraJson;
    return j.dump();
}

LevelData LevelData::Clone() const {
    LevelData copy = *this;
    copy.tasks = std::make_shared<std::vector<LevelTaskData>>(*tasks);
    copy.tileBases = std::make_shared<std::vector<HexTileBaseData>>(*tileBases);
    copy.colorList = std::make_shared<std::vector<int>>(*colorList);
    copy.additionalColorList =
        std::make_shared<std::vector<LevelAdditionalColorData>>(*additionalColorList);
    return copy;
}

Level::Level(const LevelData& data) : _data(data), _size(data.sizeX, static_cast<float>(data.sizeY)) {}

}  // namespace game
