#pragma once
// Puts tiles on the board: a level's own stacks at its start, then, at the end of every player
// action, the previews that reserve empty cells for the next stacks, with their heights and
// colours. Every choice is drawn from the level's seed in a fixed order, so a level's previews
// are the same in every run. Also creates single tiles for others and switches the tiles' soft
// bodies on and off.
#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "codebase/random/Dice.h"
#include "codebase/random/SeededRandom.h"
#include "game/app/GameMonoService.h"
#include "game/level/ColorPaletteData.h"

namespace game {

class GridService;
class HexTile;
class HexTileBase;
class ButterflyTile;
class ImmovableBallTile;
class HexTileDragController;
class TaskService;

class HexTileManager : public MyGameMonoService {
public:
    // Class-wide: the world height of one ordinary tile slot, read by every stack's place
    // positions; computed in Init from the normal tile template.
    static inline float TileHeight = 0.3f;

    // Scene settings: the three tile templates and the palette.
    HexTile* hexTileTemplate = nullptr;
    ButterflyTile* butterflyTileTemplate = nullptr;
    ImmovableBallTile* immovableBallTileTemplate = nullptr;
    std::shared_ptr<ColorPaletteData> colorPalette;
    const ColorPaletteData& ColorPalette() const { return *colorPalette; }

    // Soft-body physics of tiles is used when this is exactly 1.
    static int JellyModeEnabled() { return _jellyModeEnabled; }

    // The cells that got a preview in the latest batch, in opening order.
    const std::vector<HexTileBase*>& PreviewBases() const { return _previewBases; }
    int SpawnCount() const { return _spawnCount; }
    int Seed() const { return _seed; }

    void Init(codebase::Container& container) override;
    void HandleNewGame(std::shared_ptr<BaseLevel> level) override;
    // One preview batch: a scripted one when queued, else the generated ones.
    void HandleNewPreviews();
    // Queues a scripted preview (the tutorial's).
    void AppendSpawnData(HexTileBaseData nextSpawn);
    // One tile of `colorIndex` on top of the cell's stack.
    HexTile* SpawnTileOnTileBase(int colorIndex, HexTileBase& tileBase);
    // One tile of `colorIndex`, on no cell yet.
    HexTile* SpawnTile(int colorIndex);
    // Board cells without tiles, in percent of all board cells.
    float GetEmptinessPercentage() const;
    void TurnOnJellyForAll();
    void TurnOffJellyForAll(float duration);
    void TurnOnJelly(HexTileBase& tileBase);
    void TurnOffJelly(HexTileBase& tileBase, float duration);

private:
    int PreviewCount() const;
    bool TakesColorsFromNeighbours() const;
    bool BuildNeighbourDice(HexTileBase& tileBase, codebase::Dice<int>& dice);
    codebase::Dice<int> BuildWeightedPool();
    std::vector<int> OrderedColors(int colorCount, codebase::Dice<int>& colorDice,
                                   int& previewButterflyCount, int& previewBallCount) const;
    bool OpenScriptedPreview();
    void OpenGeneratedPreviews();
    void OpenPreview(HexTileBase& tileBase, std::vector<int> colors);
    std::vector<int> PoolCandidates() const;

    GridService* _gridService = nullptr;
    TaskService* _taskService = nullptr;
    HexTileDragController* _dragController = nullptr;

    REMOTE_STATIC(int, _jellyModeEnabled, 1);
    REMOTE(float, _tileHeight, 4.0f);
    REMOTE(int, _randomColorTaskWeight, 2);
    REMOTE(int, _randomTileSpawnerThreshold, 50);
    REMOTE(int, _weightedAlgorithmOn, 0);
    REMOTE(int, _maxSpawnColor, 3);
    REMOTE(std::string, _tileAmountDecider, "2:2;3:3;4:4;5:4;6:0;7:0");
    REMOTE(int, _extraSpawnLevelStart, 3);
    REMOTE(std::string, _extraSpawnPercents, "20:3,60:2,100:1");
    REMOTE(float, _tileSize, 1.0f);                   // kept for remote configuration only
    REMOTE(float, _spawnerLocationRandomness, 0.5f);  // kept for remote configuration only

    std::vector<HexTileBase*> _previewBases;
    std::deque<HexTileBaseData> _nextSpawns;
    int _seed = 0;
    std::unique_ptr<codebase::SeededRandom> _customRandom;
    std::unique_ptr<codebase::Dice<int>> _tileCountDice;
    int _spawnCount = 0;
    int _spawnedButterflyCount = 0, _spawnedBallCount = 0;
    int _allowedButterflyCount = 0, _allowedBallCount = 0;
    std::vector<std::pair<int, int>> _spawnPercents;  // (percent, count)
    bool _reportedEmptyPool = false;
};

}  // namespace game
