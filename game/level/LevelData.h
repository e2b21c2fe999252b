#pragma once
// One level's record, as shipped in the level files, written by the mid-level save and built by
// the tutorial and the editor, and the runtime level made from it. JSON members carry the field
// names; unknown members are ignored and missing ones keep their defaults.
#include <memory>
#include <string>
#include <vector>

#include "codebase/grid/Vec3Int.h"
#include "engine/math/Vector.h"

namespace game {

struct HexTileBaseData {
    codebase::Vec3Int cellIndex;         // x column, y always 0, z row
    std::vector<int> tileColors;  // bottom first
    HexTileBaseData() = default;
    HexTileBaseData(codebase::Vec3Int cell, std::vector<int> colors)
        : cellIndex(cell), tileColors(std::move(colors)) {}
    bool operator==(const HexTileBaseData&) const = default;
};

struct LevelTaskData {
    int colorIndex = 0;  // a palette colour, or -1 any, -2 butterfly, -3 ball
    int targetCount = 0;
    LevelTaskData() = default;
    LevelTaskData(int color, int target) : colorIndex(color), targetCount(target) {}
    bool operator==(const LevelTaskData&) const = default;
};

struct LevelAdditionalColorData {
    int colorIndex = 0;
    int openMoveCount = 0;  // joins the preview colours once this many moves were made
    LevelAdditionalColorData() = default;
    LevelAdditionalColorData(int color, int moves) : colorIndex(color), openMoveCount(moves) {}
    bool operator==(const LevelAdditionalColorData&) const = default;
};

class Level;

// The lists are shared with the levels made from the record (a level reads the record's own
// lists), so a record must not change while its level is played.
struct LevelData {
    float sizeX = 0;  // columns; a .5 means the last column exists only in even rows
    int sizeY = 0;
    int moveCount = 0;
    float time = 0;  // minutes
    bool customSeed = false;
    int seed = 0;
    bool autoTask = false;
    std::shared_ptr<std::vector<LevelTaskData>> tasks = Empty<LevelTaskData>();
    int butterflyFrequency = 0;
    int ballFrequency = 0;
    bool manuelTiles = false;
    std::shared_ptr<std::vector<HexTileBaseData>> tileBases = Empty<HexTileBaseData>();
    bool useCustomColors = false;
    std::shared_ptr<std::vector<int>> colorList = Empty<int>();
    std::shared_ptr<std::vector<LevelAdditionalColorData>> additionalColorList =
        Empty<LevelAdditionalColorData>();

    std::shared_ptr<Level> Get() const;

    // Reads one level object. Throws engine::InputError naming the member that was wrong.
    static LevelData FromJson(const std::string& json);
    std::string ToJson() const;
    // A deep copy: new lists with the same content.
    LevelData Clone() const;

private:
    template <class T>
    static std::shared_ptr<std::vector<T>> Empty() {
        return std::make_shared<std::vector<T>>();
    }
};

// The base type the game flow passes around.
class BaseLevel {
public:
    virtual ~BaseLevel() = default;
};

class Level : public BaseLevel {
public:
    explicit Level(const LevelData& data);

    int Index = 0;          // regular: the player's level index; boss: the boss index
    int IndexOnFunnel = 0;  // position of the record in the start-then-loop order
    bool IsBossLevel = false;

    engine::Vec2 Size() const { return _size; }
    int MoveCount() const { return _data.moveCount; }
    float Time() const { return _data.time; }
    bool AutoTask() const { return _data.autoTask; }
    std::vector<LevelTaskData>& Tasks() const { return *_data.tasks; }
    int ButterflyFrequency() const { return _data.butterflyFrequency; }
    int BallFrequency() const { return _data.ballFrequency; }
    bool CustomSeed() const { return _data.customSeed; }
    int Seed() const { return _data.seed; }
    bool UseCustomColors() const { return _data.useCustomColors; }
    std::vector<int>& ColorList() const { return *_data.colorList; }
    bool ManuelTiles() const { return _data.manuelTiles; }
    std::vector<HexTileBaseData>& TileBases() const { return *_data.tileBases; }
    std::vector<LevelAdditionalColorData>& AdditionalColorList() const {
        return *_data.additionalColorList;
    }
    bool IsTimerOn() const { return _data.time > 0; }
    bool IsMovesOn() const { return _data.moveCount > 0; }

private:
    LevelData _data;  // shares the record's lists
    engine::Vec2 _size;
};

}  // namespace game
