/*
 * Fills the board with tiles and decides which stacks come next. Init finds the services and hooks
 * preview batches to the end of a player action; HandleNewGame then sets up the seeded generators,
 * places the level's own stacks and opens the first batch. A batch takes the head of the scripted
 * queue if there is one, and otherwise visits the cells in shuffled order and gives empty ones a
 * tile count and colours, taken from neighbouring stacks or from a weighted pool. The generators
 * and _spawnCount carry over from batch to batch, so adding, dropping or reordering a draw changes
 * the previews that follow it.
 */
#include "game/spawn/HexTileManager.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <iostream>

#include "codebase/container/ServiceLocator.h"
#include "codebase/random/CollectionShuffler.h"
#include "codebase/scheduling/StringExtensions.h"
#include "engine/tween/Tween.h"
#include "game/board/ButterflyTile.h"
#include "game/board/GridService.h"
#include "game/board/HexTile.h"
#include "game/board/HexTileBase.h"
#include "game/board/ImmovableBallTile.h"
#include "game/board/TileBaseExtensions.h"
#include "game/board/TileUtility.h"
#include "game/goals/TaskService.h"
#include "game/level/ColorCodes.h"
#include "game/play/HexTileBoardController.h"
#include "game/play/HexTileDragController.h"
#include "game/play/TileAnimUtility.h"

namespace game {

using codebase::StringExtensions::ParseIntList;

namespace {

// "a:b<separator>c:d" into the pairs whose two items both read; broken parts are skipped.
std::vector<std::pair<int, int>> ParsePairs(const std::string& text, const char* separator) {
    std::vector<std::pair<int, int>> pairs;
    size_t start = 0;
    for (;;) {
        size_t end = text.find(separator, start);
        // At the last part, end is npos and substr takes the rest of the text. Values after the
        // second are ignored.
        auto part = ParseIntList(text.substr(start, end == std::string::npos ? end : end - start), ":");
        if (!part.isThereAnyBroken && part.values.size() >= 2)
            pairs.emplace_back(part.values[0], part.values[1]);
        if (end == std::string::npos) break;
        // Steps over one character, so the separator must be a single one.
        start = end + 1;
    }
    return pairs;
}

}  // namespace

void HexTileManager::Init(codebase::Container& container) {
    MyGameMonoService::Init(container);
    _gridService = Locator()->Resolve<GridService>();
    _taskService = Locator()->Resolve<TaskService>();
    _dragController = Locator()->Resolve<HexTileDragController>();
    _previewBases.clear();
    _nextSpawns.clear();
    _spawnPercents = ParsePairs(_extraSpawnPercents, ",");
    if (hexTileTemplate && hexTileTemplate->Renderer()) {
        float rendered = hexTileTemplate->Renderer()->WorldBounds().Size().y;
        float own = hexTileTemplate->GetHeight();
        // Scales the template's rendered size to the configured tile height: rendered 0.5 at an
        // own height of 5 gives 0.4 for a _tileHeight of 4. Without a template or with a size of
        // 0, TileHeight keeps the value it had, which is shared by the whole class.
        if (rendered > 0 && own > 0) TileHeight = rendered * _tileHeight / own;
    }
    Locator()->Resolve<HexTileBoardController>()->OnPlayerActionEnded.Add(
        Life(), [this] { HandleNewPreviews(); });
}

void HexTileManager::HandleNewGame(std::shared_ptr<BaseLevel> level) {
    MyGameMonoService::HandleNewGame(level);
    const Level& current = *CurrentLevel();
    // Without a custom seed the level's index serves, so different levels still get different
    // previews.
    _seed = current.CustomSeed() ? current.Seed() : LevelIndex();
    _customRandom = std::make_unique<codebase::SeededRandom>(_seed);
    // The tile counts have a generator of their own, so rolling them doesn't shift the draws made
    // from _customRandom.
    _tileCountDice = std::make_unique<codebase::Dice<int>>(_seed);
    // The second number is a weight: with the default text, 2 tiles have weight 2 out of a total
    // of 13, and 4 tiles have weight 4.
    for (auto [count, weight] : ParsePairs(_tileAmountDecider, ";")) _tileCountDice->Add(count, weight);
    // The targets limit how many special tiles previews may bring. A limit of 0 keeps that kind
    // out of the previews.
    if (!current.AutoTask()) {
        for (const LevelTaskData& task : current.Tasks()) {
            if (task.colorIndex == ButterflyColor) _allowedButterflyCount += task.targetCount;
            if (task.colorIndex == ImmovableBallColor) _allowedBallCount += task.targetCount;
        }
    }
    for (const HexTileBaseData& stack : current.TileBases()) {
        HexTileBase* tileBase = _gridService->GetTileBase(stack.cellIndex);
        if (!tileBase) continue;  // the level checks reject such a level before it is played
        // Colours are listed from bottom to top, as each tile goes on the tiles already there.
        // Special tiles placed here count against the limits above.
        for (int color : stack.tileColors) SpawnTileOnTileBase(color, *tileBase);
    }
    // Works on the tiles the cells hold, so the stacks must be in place first. The previews come
    // last because they depend on which cells are still empty.
    TurnOnJellyForAll();
    HandleNewPreviews();
}

HexTile* HexTileManager::SpawnTile(int colorIndex) {
    HexTile* original = colorIndex == ImmovableBallColor        ? immovableBallTileTemplate
                        : colorIndex == ButterflyColor ? butterflyTileTemplate
                                                              : hexTileTemplate;
    engine::Check(original != nullptr, "the tile manager has no template for this colour");
    HexTile* tile = gameObject().scene().Instantiate(*original);
    engine::Tweens::KillByTarget(&tile->gameObject());
    tile->Init(Locator(), colorIndex, colorPalette->GetMaterial(colorIndex));
    tile->SetHeight(_tileHeight);
    return tile;
}

HexTile* HexTileManager::SpawnTileOnTileBase(int colorIndex, HexTileBase& tileBase) {
    HexTile* tile = SpawnTile(colorIndex);
    tile->transform().SetParent(&tileBase.transform(), true);
    // The slot index is the tile count before this tile is bound: on a stack of 3 it is 3, the
    // first free place. Binding comes afterwards for that reason.
    tile->transform().SetPosition(tileBase.GetPlacePositionForIndex(tileBase.TileCount(), colorIndex));
    TileUtility::Bind(*tile, tileBase);
    if (IsSpecialColor(colorIndex)) {
        // A special tile is twice as tall as an ordinary one, 8 instead of 4 with the default
        // height.
        tile->SetHeight(2 * tile->GetHeight());
        (colorIndex == ButterflyColor ? _spawnedButterflyCount : _spawnedBallCount) += 1;
    }
    return tile;
}

float HexTileManager::GetEmptinessPercentage() const {
    const auto& cells = _gridService->TileBaseList();
    // Avoids dividing by zero; a board without cells counts as full.
    if (cells.empty()) return 0;
    auto empty = std::count_if(cells.begin(), cells.end(), [](HexTileBase* c) { return c->IsEmpty(); });
    return static_cast<float>(empty) * 100.0f / static_cast<float>(cells.size());
}

void HexTileManager::AppendSpawnData(HexTileBaseData nextSpawn) { _nextSpawns.push_back(std::move(nextSpawn)); }

void HexTileManager::HandleNewPreviews() {
    _previewBases.clear();
    if (!_nextSpawns.empty()) {
        // The batch ends here even if the entry could not be opened; generated previews don't
        // stand in for it.
        OpenScriptedPreview();
        return;
    }
    OpenGeneratedPreviews();
}

// Only the head of the queue is looked at; an entry without colours stops every batch.
bool HexTileManager::OpenScriptedPreview() {
    // A reference into the queue, so the entry must be used up before pop_front destroys it.
    const HexTileBaseData& entry = _nextSpawns.front();
    if (entry.tileColors.empty()) return false;
    HexTileBase* tileBase = _gridService->GetTileBase(entry.cellIndex);
    if (!tileBase) {
        std::cerr << "a scripted preview names cell (" << entry.cellIndex.x << ", "
                  << entry.cellIndex.z << "), which the board does not have; it is skipped\n";
        _nextSpawns.pop_front();
        return false;
    }
    OpenPreview(*tileBase, entry.tileColors);
    _nextSpawns.pop_front();
    _spawnCount += 1;
    return true;
}

void HexTileManager::OpenPreview(HexTileBase& tileBase, std::vector<int> colors) {
    // The last colour is the top of the stack. It is read before the vector is moved away, and the
    // vector must not be empty.
    engine::Color top = colorPalette->GetMaterial(colors.back())->color;
    tileBase.OpenNextPreview(std::move(colors), top);
    _previewBases.push_back(&tileBase);
}

void HexTileManager::OpenGeneratedPreviews() {
    // Fixed before the first preview opens. Fewer previews open when the board runs out of empty
    // cells.
    int count = PreviewCount();
    int previewButterflyCount = 0, previewBallCount = 0;
    int opened = 0;
    auto shuffled = codebase::CollectionShuffler::GetShuffled(_gridService->TileBaseList(), *_customRandom);
    for (HexTileBase* cell : shuffled) {
        if (!cell->IsEmpty()) continue;
        int colorCount = _tileCountDice->Roll();
        std::vector<int> colors;
        codebase::Dice<int> neighbours(*_customRandom);
        // BuildNeighbourDice returns false when it added nothing, for instance when the cells
        // around are empty; the pool then takes over, so a dice without sides is not rolled.
        if (TakesColorsFromNeighbours() && BuildNeighbourDice(*cell, neighbours)) {
            colors = OrderedColors(colorCount, neighbours, previewButterflyCount, previewBallCount);
        } else {
            codebase::Dice<int> pool = BuildWeightedPool();
            colors = OrderedColors(colorCount, pool, previewButterflyCount, previewBallCount);
        }
        if (colors.empty()) continue;  // a tile count of 0 with nothing special: nothing to show
        OpenPreview(*cell, std::move(colors));
        if (++opened >= count) break;
        _spawnCount += 1;
    }
}

int HexTileManager::PreviewCount() const {
    // The setting counts levels from 1: with the default of 3, levels 1 and 2 get a single
    // preview.
    if (LevelIndex() + 1 < _extraSpawnLevelStart) return 1;
    int fullness = 100 - static_cast<int>(std::floor(GetEmptinessPercentage()));
    // The first pair above the fullness wins, so the percents must be listed in rising order. With
    // the default text, 45.5 percent empty is floored to 45, which makes the fullness 55: not
    // below 20 but below 60, so 2 previews. A full board matches no default pair and falls through
    // to 1.
    for (auto [percent, count] : _spawnPercents)
        if (fullness < percent) return count;
    return 1;
}

// The tile dice: one roll, even when its outcome is fixed.
bool HexTileManager::TakesColorsFromNeighbours() const {
    // A dice of its own, seeded from the level and the spawn count, so this decision takes nothing
    // from _customRandom. The sum may wrap.
    codebase::Dice<int> dice(codebase::WrappingSum(_seed, _spawnCount));
    if (_weightedAlgorithmOn != 0) {
        // The single side is 0, so the answer is false and the weighted pool is used.
        dice.Add(0, 1);
    } else {
        int w = static_cast<int>(std::nearbyint(GetEmptinessPercentage()));
        // Neighbours matter more as the board fills. At 80 percent empty the default threshold
        // caps w at 50, an even chance; at 30 percent empty neighbours win with 70 in 100.
        w = std::min(w, _randomTileSpawnerThreshold.Get());
        dice.Add(0, w);
        dice.Add(1, 100 - w);
    }
    return dice.Roll() == 1;
}

bool HexTileManager::BuildNeighbourDice(HexTileBase& tileBase, codebase::Dice<int>& dice) {
    bool any = false;
    for (HexTileBase* neighbour : tileBase.Neighbors()) {
        if (neighbour->IsEmpty()) continue;
        int top = neighbour->TopTile()->ColorIndex();
        if (top < 0) continue;
        // The weight is the run of equal colours on top: three matching tiles there count 3. Two
        // neighbours with the same top colour both add to its chance.
        dice.Add(top, static_cast<int>(TileBaseExtensions::GetSameColorTopTiles(*neighbour).size()));
        any = true;
    }
    return any;
}

std::vector<int> HexTileManager::PoolCandidates() const {
    std::vector<int> colors;
    const Level& level = *CurrentLevel();
    if (level.UseCustomColors()) {
        colors = level.ColorList();
        // Additional colours join once the player has made the number of moves they ask for.
        for (const auto& extra : level.AdditionalColorList())
            if (extra.openMoveCount <= _dragController->MoveCount()) colors.push_back(extra.colorIndex);
    } else {
        for (int i = 0; i < static_cast<int>(colorPalette->Materials().size()); ++i) colors.push_back(i);
    }
    std::vector<int> candidates;
    const auto& remaining = _taskService->RemainingColorDictionary();
    for (int c : colors) {
        auto open = remaining.find(c);
        // A colour with an open goal is entered several times, 2 by default. With colours 0, 1 and
        // 2 and a goal on 1, the list is 0, 1, 1, 2, so a draw hits colour 1 half the time. A
        // configured weight of 0 would leave such colours out.
        int copies = open != remaining.end() && open->second > 0 ? _randomColorTaskWeight.Get() : 1;
        for (int i = 0; i < copies; ++i) candidates.push_back(c);
    }
    return candidates;
}

codebase::Dice<int> HexTileManager::BuildWeightedPool() {
    std::vector<int> candidates = PoolCandidates();
    if (candidates.empty()) {
        // Reported once per manager, since the same state would come up again with later previews.
        if (!_reportedEmptyPool)
            std::cerr << "level " << LevelIndex() + 1
                      << ": no colour is left to draw previews from; the whole palette is used\n";
        _reportedEmptyPool = true;
        for (int i = 0; i < static_cast<int>(colorPalette->Materials().size()); ++i) candidates.push_back(i);
    }
    codebase::Dice<int> pool(_seed);
    for (int pick = 0; pick < _maxSpawnColor && !candidates.empty(); ++pick) {
        int j = _customRandom->Next(0, static_cast<int>(candidates.size()));
        int c = candidates[static_cast<size_t>(j)];
        pool.Add(c, 1);
        // Removes all copies of the colour, so the picks are distinct, and the loop ends early
        // when fewer colours than _maxSpawnColor exist. In the pool they weigh 1 each: an open
        // goal helps a colour get in but doesn't give it more tiles once there.
        std::erase(candidates, c);
    }
    return pool;
}

std::vector<int> HexTileManager::OrderedColors(int colorCount, codebase::Dice<int>& colorDice,
                                               int& previewButterflyCount, int& previewBallCount) const {
    std::vector<int> colors;
    const Level& level = *CurrentLevel();
    auto due = [this](int frequency, int inPreviews, int spawned, int allowed) {
        // Testing the frequency first keeps 0 out of the modulo. The sum counts tiles promised in
        // this batch as well as those already on the board side, so one batch can't exceed the
        // limit. With frequency 4, a special tile is due at spawn counts 0, 4, 8 and so on.
        return frequency > 0 && inPreviews + spawned < allowed && _spawnCount % frequency == 0;
    };
    // Butterflies go first when both kinds are due, and a stack gets at most one special tile.
    if (due(level.ButterflyFrequency(), previewButterflyCount, _spawnedButterflyCount, _allowedButterflyCount)) {
        colors.push_back(ButterflyColor);
        ++previewButterflyCount;
    } else if (due(level.BallFrequency(), previewBallCount, _spawnedBallCount, _allowedBallCount)) {
        colors.push_back(ImmovableBallColor);
        ++previewBallCount;
    }
    // The special tile comes on top of the rolled count: a roll of 3 makes a stack of 4.
    for (int i = 0; i < colorCount; ++i) colors.push_back(colorDice.Roll());
    // Sorting brings equal colours together: rolls 3, 1, 3 become 1, 3, 3, and 3 is the top
    // colour.
    std::sort(colors.begin(), colors.end());
    return colors;
}

void HexTileManager::TurnOnJellyForAll() {
    for (HexTileBase* cell : _gridService->TileBaseList()) TurnOnJelly(*cell);
}

void HexTileManager::TurnOffJellyForAll(float duration) {
    for (HexTileBase* cell : _gridService->TileBaseList()) TurnOffJelly(*cell, duration);
}

void HexTileManager::TurnOnJelly(HexTileBase& tileBase) {
    if (_jellyModeEnabled != 1) return;
    for (HexTile* tile : tileBase.HoldingTiles())
        for (engine::Rigidbody* body : tile->JellyTile()->jellyRigs) body->SetKinematic(false);
    // While the bodies are simulated, collisions within the stack are off, so its tiles don't push
    // each other apart.
    TileBaseExtensions::SetJellyCollidableWithItself(tileBase, false);
}

void HexTileManager::TurnOffJelly(HexTileBase& tileBase, float duration) {
    if (_jellyModeEnabled != 1) return;
    for (HexTile* tile : tileBase.HoldingTiles()) {
        // Physics no longer moves a kinematic body, so it doesn't work against the return to the
        // rest pose that follows. That pose comes from the ordinary tile template, for special
        // tiles too.
        for (engine::Rigidbody* body : tile->JellyTile()->jellyRigs) body->SetKinematic(true);
        TileAnimUtility::ReturnJellyRigsToOriginal(*tile, *hexTileTemplate, duration);
    }
    TileBaseExtensions::SetJellyCollidableWithItself(tileBase, true);
}

}  // namespace game
