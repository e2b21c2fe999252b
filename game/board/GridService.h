#pragma once
// The board of a level: a hexagonal grid whose cells are board cells (HexTileBase), built from
// the level's size or its list of cells at the start of every level, with each cell's
// neighbours, and the board-wide questions of the other services. Runs the out-of-space test
// at the end of every player action.
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "codebase/grid/BaseGrid3D.h"
#include "game/app/GameManager.h"
#include "game/app/GameMonoService.h"
#include "game/board/HexTileBase.h"

namespace game {

class HexTileBoardController;

class GridService final : public MyGameMonoService {
public:
    static constexpr codebase::GridType Type = codebase::GridType::HexagonVertical;
    // How OpenUpSpace crushes one stack.
    using StackCrusher = std::function<void(HexTileBase&)>;

    // Scene settings.
    engine::GameObject* gridTileHolder = nullptr;  // parent of every board cell
    HexTileBase* tileBaseTemplate = nullptr;

    codebase::BaseGrid3D* Grid() const { return _grid.get(); }
    // Every board cell, in creation order.
    const std::vector<HexTileBase*>& TileBaseList() const { return _tileBaseList; }
    const std::unordered_map<const engine::Collider*, HexTileBase*>& TileBaseColliderDictionary()
        const {
        return _tileBaseColliderDictionary;
    }
    // The board cell at a grid index, or null (outside the grid, or no board cell there).
    HexTileBase* GetTileBase(codebase::Vec3Int index) const;

    void Init(codebase::Container& container) override;
    // The first handler of the wave: builds the board, then follows the end of every action.
    void HandleBeforeNewGame(std::shared_ptr<BaseLevel> level) override;
    void GenerateTileBases();
    // The grid gap: (g, g, g * sqrt(3) / 2) with g = _gridGap.
    engine::Vec3 GetTileSize() const;
    // The cell gap g; the level editor lays its grid out with it too.
    static float GridGap() { return _gridGap; }
    HexTileBase* DrawTileBaseOnCell(codebase::BaseCell& cell, engine::Transform* parent);
    // Out of space when no cell is both empty and free of a preview: the level fails.
    void CheckForBoardFull();
    // Some stack could be picked up: it has tiles and no ball at its bottom.
    bool IsThereAnyPlayableBase() const;
    bool IsAllBasesEmpty() const;
    // Crushes the _failOpenUpSpaceCount smallest stacks (all of them when there are fewer).
    void OpenUpSpace();
    // The crush booster installs its single-stack crush here. Until then a stack's tiles leave
    // at once, into the pool, and nothing is reported.
    void SetStackCrusher(StackCrusher crusher) { _crushStack = std::move(crusher); }

private:
    bool BuildListedCells(const std::vector<HexTileBaseData>& listed);
    void BuildRectangle(float width);
    void AddTileBase(codebase::BaseCell& cell);
    static void RemoveStackAtOnce(HexTileBase& tileBase);

    codebase::Dependency<GameManager> _manager{this};
    HexTileBoardController* _boardController = nullptr;  // resolved in Init: it needs this
    REMOTE_STATIC(float, _gridGap, 1.0f);
    REMOTE(float, _holderSize, 1.0f);
    REMOTE(float, _holderHeight, 1.3f);
    REMOTE(float, _spawnerBoardDistance, 2.0f);
    REMOTE(int, _failOpenUpSpaceCount, 9);

    std::unique_ptr<codebase::BaseGrid3D> _grid;
    std::vector<HexTileBase*> _tileBaseList;
    std::unordered_map<const engine::Collider*, HexTileBase*> _tileBaseColliderDictionary;
    StackCrusher _crushStack;
};

}  // namespace game
