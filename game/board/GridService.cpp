/*
 * Builds the board at the start of a level and answers questions about it as a whole. Cells come
 * from the level's list or, failing that, fill a rectangle; both ways end in DrawTileBaseOnCell,
 * which adds the cell to the ordered list that later queries walk and to the collider lookup. Init
 * must run before a new game, because it resolves the board controller whose end-of-action event
 * triggers the out-of-space test. OpenUpSpace frees the smallest stacks, through an installed
 * crusher or straight into the pool.
 */
#include "game/board/GridService.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>

#include "codebase/container/ServiceLocator.h"
#include "codebase/pool/Pool.h"
#include "engine/core/Error.h"
#include "game/board/HexTile.h"
#include "game/level/ColorCodes.h"
#include "game/play/HexTileBoardController.h"

namespace game {

namespace {

constexpr float Sqrt3 = 1.7320508f;

std::string IndexText(codebase::Vec3Int index) {
    return "(" + std::to_string(index.x) + ", " + std::to_string(index.y) + ", " +
           std::to_string(index.z) + ")";
}

}  // namespace

HexTileBase* GridService::GetTileBase(codebase::Vec3Int index) const {
    if (!_grid || !_grid->Contains(index)) return nullptr;
    codebase::BaseCell& cell = _grid->GetCell(index);
    return cell.HasItem<HexTileBase>() ? cell.GetItem<HexTileBase>() : nullptr;
}

void GridService::Init(codebase::Container& container) {
    MyGameMonoService::Init(container);
    _boardController = Locator()->Resolve<HexTileBoardController>();
}

void GridService::HandleBeforeNewGame(std::shared_ptr<BaseLevel> level) {
    MyGameMonoService::HandleBeforeNewGame(std::move(level));
    GenerateTileBases();
    engine::Check(_boardController != nullptr, "GridService: there is no board controller");
    _boardController->OnPlayerActionEnded.Add(this, &GridService::CheckForBoardFull);
}

void GridService::GenerateTileBases() {
    const std::shared_ptr<Level>& level = CurrentLevel();
    engine::Check(level != nullptr, "GridService::GenerateTileBases needs a level of the game");
    engine::Vec2 size = level->Size();
    // The width is rounded up and the depth down, and negative sizes become 0: a level size of
    // (4.5, 6) gives 5 columns and 6 rows. The fraction of the width is used again in
    // BuildRectangle.
    codebase::Vec3Int gridSize{std::max(0, static_cast<int>(std::ceil(size.x))), 1,
                               std::max(0, static_cast<int>(std::floor(size.y)))};
    _grid = std::make_unique<codebase::BaseGrid3D>(gridSize, GetTileSize(),
                                                   engine::Vec3(0, 0, _spawnerBoardDistance * 0.5f),
                                                   engine::Vec3(0, 0, -1), Type);
    // Both containers hold raw pointers from the previous board, so they are emptied before new
    // cells are added.
    _tileBaseList.clear();
    _tileBaseColliderDictionary.clear();
    if (!level->ManuelTiles() || !BuildListedCells(level->TileBases())) BuildRectangle(size.x);
    // Neighbours wait until every board cell exists, because CalculateNeighbors leaves out grid
    // cells that hold no HexTileBase yet.
    for (HexTileBase* tileBase : _tileBaseList) tileBase->CalculateNeighbors();
}

// Makes a board cell on each listed cell, centred on the grid's start point along x. A listed
// cell outside the grid or listed twice is bad level data: it is reported and left out, and the
// cells that are built are the ones centred. False when no listed cell could be used.
bool GridService::BuildListedCells(const std::vector<HexTileBaseData>& listed) {
    std::vector<codebase::BaseCell*> cells;
    for (const HexTileBaseData& data : listed) {
        if (!_grid->Contains(data.cellIndex)) {
            std::cerr << "level cell " << IndexText(data.cellIndex)
                      << " of tileBases lies outside the board; it is left out\n";
            continue;
        }
        codebase::BaseCell* cell = &_grid->GetCell(data.cellIndex);
        if (std::find(cells.begin(), cells.end(), cell) != cells.end()) {
            std::cerr << "level cell " << IndexText(data.cellIndex)
                      << " is listed twice in tileBases; the second entry is left out\n";
            continue;
        }
        cells.push_back(cell);
    }
    if (cells.empty()) {
        std::cerr << "the level lists no usable cell (manuelTiles); the whole rectangle is the "
                     "board\n";
        return false;
    }
    // The shift moves the mean x of the chosen cells onto the start point: with start x 0 and
    // cells at x 1, 2 and 6, the mean is 3 and the shift -3. It must come before AddTileBase,
    // since Init copies the cell's position into the board cell's transform.
    float sumX = 0;
    for (const codebase::BaseCell* cell : cells) sumX += cell->Position().x;
    _grid->ShiftPosition({_grid->StartPoint().x - sumX / static_cast<float>(cells.size()), 0, 0});
    for (codebase::BaseCell* cell : cells) AddTileBase(*cell);
    return true;
}

// Every cell, column by column; a width with a fractional part has its last column in even
// rows only.
void GridService::BuildRectangle(float width) {
    const codebase::Vec3Int size = _grid->Size();
    const bool halfColumn = width != std::floor(width);
    for (int x = 0; x < size.x; ++x)
        for (int z = 0; z < size.z; ++z) {
            // For a width of 4.5 there are 5 columns, and column 4 is skipped in rows 1, 3, 5 and
            // so on.
            if (halfColumn && x == size.x - 1 && z % 2 == 1) continue;
            AddTileBase(_grid->GetCell(x, 0, z));
        }
}

void GridService::AddTileBase(codebase::BaseCell& cell) {
    engine::Check(gridTileHolder != nullptr, "GridService: gridTileHolder is not set");
    DrawTileBaseOnCell(cell, &gridTileHolder->transform());
}

engine::Vec3 GridService::GetTileSize() const {
    const float gap = _gridGap;
    // Rows lie closer together than columns. With a gap of 1 the row step is 0.866, so centres
    // half a gap apart along x in adjacent rows are again 1 apart.
    return {gap, gap, gap * Sqrt3 / 2};
}

HexTileBase* GridService::DrawTileBaseOnCell(codebase::BaseCell& cell, engine::Transform* parent) {
    engine::Check(tileBaseTemplate != nullptr, "GridService: the board cell template is not set");
    HexTileBase* tileBase = gameObject().scene().Instantiate(*tileBaseTemplate, parent);
    // The template is kept inactive, so its copy is switched on explicitly.
    tileBase->gameObject().SetActive(true);
    tileBase->Init(Locator(), cell, true);
    tileBase->SetSize({_holderSize, _holderSize, _holderHeight});
    tileBase->gameObject().SetName("Hex(" + std::to_string(cell.Index().x) + "," +
                                   std::to_string(cell.Index().z) + ")");
    _tileBaseList.push_back(tileBase);
    _tileBaseColliderDictionary[tileBase->HexCollider()] = tileBase;
    return tileBase;
}

void GridService::CheckForBoardFull() {
    for (const HexTileBase* tileBase : _tileBaseList)
        if (tileBase->IsEmpty() && !tileBase->IsPreviewing()) return;
    if (!_manager->IsPlaying()) return;  // won in this same action: the win stands
    // The reason is set first so that it is already in place when Fail runs.
    _manager->SetFailType(FailTypes::OutOfSpace);
    _manager->Fail();
}

bool GridService::IsThereAnyPlayableBase() const {
    return std::any_of(_tileBaseList.begin(), _tileBaseList.end(), [](const HexTileBase* t) {
        // The emptiness test comes first, so BottomTile is asked only of a stack that has tiles.
        return !t->IsEmpty() && t->BottomTile()->ColorIndex() != ImmovableBallColor;
    });
}

bool GridService::IsAllBasesEmpty() const {
    return std::all_of(_tileBaseList.begin(), _tileBaseList.end(),
                       [](const HexTileBase* t) { return t->IsEmpty(); });
}

void GridService::OpenUpSpace() {
    std::vector<HexTileBase*> stacks;
    std::copy_if(_tileBaseList.begin(), _tileBaseList.end(), std::back_inserter(stacks),
                 [](const HexTileBase* t) { return !t->IsEmpty(); });
    // The sort is stable, so stacks of equal size keep their creation order and the choice is
    // repeatable.
    std::stable_sort(stacks.begin(), stacks.end(), [](const HexTileBase* a, const HexTileBase* b) {
        return a->TileCount() < b->TileCount();
    });
    // A negative setting is raised to 0 before the cast, which would otherwise turn it into a huge
    // count. With the setting at 9 and 4 stacks on the board, all 4 go.
    const size_t count =
        std::min(stacks.size(), static_cast<size_t>(std::max(0, _failOpenUpSpaceCount.Get())));
    for (size_t i = 0; i < count; ++i) {
        if (_crushStack)
            _crushStack(*stacks[i]);
        else
            RemoveStackAtOnce(*stacks[i]);
    }
    // Only the immediate removal asks the board controller to settle here, and only when at least
    // one stack was removed.
    if (!_crushStack && count > 0) _boardController->SettleIfNothingToPlay();
}

void GridService::RemoveStackAtOnce(HexTileBase& tileBase) {
    // The tiles are copied out first, because the stack's own list is cleared before they go to
    // the pool.
    std::vector<HexTile*> tiles = tileBase.HoldingTiles();
    tileBase.ClearTiles();
    for (HexTile* tile : tiles) codebase::Pool::Recycle(&tile->gameObject());
}

}  // namespace game
