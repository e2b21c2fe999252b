/*
 * Converts level records to and from JSON text, copies them and makes runtime levels from them.
 * Reading goes through a parsed tree and small typed helpers, which pass a growing path such as
 * "level member tileBases[2]." along so that an error names the exact member. Writing skips the
 * tree and appends straight to one string through a writer that tracks commas. A new field needs a
 * line in both FromJson and ToJson, and a new list also one in Clone.
 */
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
    // A null counts as missing: `out` keeps the default it came with.
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return;
    // bool is tested first because it is an integral type too and would otherwise be read as an
    // integer. The float range is checked before the conversion, so 1e39 is reported instead of
    // being cast to a type that cannot hold it.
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

// Appends to `out` without clearing it, so the caller passes an empty list. `readItem` gets the
// item and its path, and whatever it throws ends the whole read.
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
    // Widening 0.1f directly would put 0.10000000149011612 into the text. to_chars gives the
    // shortest digits that read back as the same float, and parsing those as a double gives 0.1.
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

// The level copies the plain values but shares the lists, so a change made through Tasks() or
// TileBases() shows up in this record as well.
std::shared_ptr<Level> LevelData::Get() const {
    return std::make_shared<Level>(*this);
}

LevelData LevelData::FromJson(const std::string& text) {
    const json j = engine::ParseJsonInput(text, "the level");
    RequireObject(j, "the level ");
    // A new record gets lists of its own from the member initialisers, so the appending below
    // starts from empty ones and touches no other record.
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
        // A missing cell leaves the tile base at its default cell, and each axis may be missing on
        // its own.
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

// The record's text, written straight from the data: the save writes one at the end of every
// action, and building a JSON tree for it cost more than the rest of the frame. The text is the
// compact dump of the members in declaration order, as the level files and older saves have it.
namespace {

// Commas hang on one flag: a finished value sets it, while a key or an opening bracket clears it.
// After Open('{'), the first key goes out bare, its value sets the flag and the second key starts
// with a comma. Brackets are not matched here, so the caller has to pair Open and Close.
class RecordWriter {
public:
    // Keeps a reference, so the string must outlive the writer.
    explicit RecordWriter(std::string& out) : _out(out) {}

    // `"key":`, after a comma unless it opens its object.
    RecordWriter& Key(const char* key) {
        if (_needsComma) _out += ',';
        _out += '"';
        _out += key;
        _out += "\":";
        // The value that follows belongs to this key; without the reset, an Open after it would
        // write "tasks":,[ instead of "tasks":[.
        _needsComma = false;
        return *this;
    }
    void Int(int value) {
        char digits[16];
        // to_chars writes no terminating zero, so the end pointer bounds the append. The longest
        // int, -2147483648, takes 11 of the 16 characters.
        _out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
        _needsComma = true;
    }
    void Bool(bool value) {
        _out += value ? "true" : "false";
        _needsComma = true;
    }
    // The JSON library's own form of a number (8.0, 0.1, 1e+20, null for what is no number), so
    // the text stays what it has always been.
    void Float(float value) {
        _out += json(ShortestDouble(value)).dump();
        _needsComma = true;
    }
    void Open(char bracket) {
        // Needed between the objects of a list, which have no key to write the comma: },{.
        if (_needsComma) _out += ',';
        _out += bracket;
        _needsComma = false;
    }
    void Close(char bracket) {
        _out += bracket;
        _needsComma = true;
    }
    void Ints(const std::vector<int>& values) {
        Open('[');
        for (int value : values) {
            // Int writes no comma itself, since after a key it must not. So {3, -2} becomes [3,-2]
            // and an empty list [].
            if (_needsComma) _out += ',';
            Int(value);
        }
        Close(']');
    }
    // A list of objects, each written by `write`.
    template <class T, class F>
    void Objects(const std::vector<T>& items, F write) {
        Open('[');
        for (const T& item : items) {
            Open('{');
            write(item);
            Close('}');
        }
        Close(']');
    }

private:
    std::string& _out;
    bool _needsComma = false;
};

}  // namespace

std::string LevelData::ToJson() const {
    std::string text;
    // An estimate to avoid regrowing the string while it is written; a longer text still fits, as
    // the string grows on its own.
    size_t tiles = 0;
    for (const auto& b : *tileBases) tiles += b.tileColors.size();
    text.reserve(400 + 48 * tasks->size() + 60 * tileBases->size() + 4 * tiles);
    RecordWriter w(text);
    w.Open('{');
    w.Key("sizeX").Float(sizeX);
    w.Key("sizeY").Int(sizeY);
    w.Key("moveCount").Int(moveCount);
    w.Key("time").Float(time);
    w.Key("customSeed").Bool(customSeed);
    w.Key("seed").Int(seed);
    w.Key("autoTask").Bool(autoTask);
    // The item writers use the same `w`, so the comma state carries on into each object and back
    // out of it.
    w.Key("tasks").Objects(*tasks, [&](const LevelTaskData& t) {
        w.Key("colorIndex").Int(t.colorIndex);
        w.Key("targetCount").Int(t.targetCount);
    });
    w.Key("butterflyFrequency").Int(butterflyFrequency);
    w.Key("ballFrequency").Int(ballFrequency);
    w.Key("manuelTiles").Bool(manuelTiles);
    w.Key("tileBases").Objects(*tileBases, [&](const HexTileBaseData& b) {
        w.Key("cellIndex").Open('{');
        w.Key("x").Int(b.cellIndex.x);
        w.Key("y").Int(b.cellIndex.y);
        w.Key("z").Int(b.cellIndex.z);
        w.Close('}');
        w.Key("tileColors").Ints(b.tileColors);
    });
    w.Key("useCustomColors").Bool(useCustomColors);
    w.Key("colorList").Ints(*colorList);
    w.Key("additionalColorList")
        .Objects(*additionalColorList, [&](const LevelAdditionalColorData& a) {
            w.Key("colorIndex").Int(a.colorIndex);
            w.Key("openMoveCount").Int(a.openMoveCount);
        });
    w.Close('}');
    return text;
}

LevelData LevelData::Clone() const {
    // This copy still shares all four lists; each is then replaced by a new one. A list left out
    // here would stay common to both records.
    LevelData copy = *this;
    copy.tasks = std::make_shared<std::vector<LevelTaskData>>(*tasks);
    copy.tileBases = std::make_shared<std::vector<HexTileBaseData>>(*tileBases);
    copy.colorList = std::make_shared<std::vector<int>>(*colorList);
    copy.additionalColorList =
        std::make_shared<std::vector<LevelAdditionalColorData>>(*additionalColorList);
    return copy;
}

Level::Level(const LevelData& data)
    : _data(data), _size(data.sizeX, static_cast<float>(data.sizeY)) {}

}  // namespace game
