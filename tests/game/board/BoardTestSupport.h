#pragma once
// Boards and stacks for the board tests: tiles made from the board templates with the palette's
// material for their colour, stacks given bottom first, and a small board of chosen cells on a
// hexagonal grid of its own (no services), for the queries that only read stacks.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "codebase/grid/BaseGrid3D.h"
#include "game/board/BoardTemplates.h"
#include "game/board/ButterflyTile.h"
#include "game/board/HexTileBase.h"
#include "game/board/ImmovableBallTile.h"
#include "game/board/TileUtility.h"
#include "game/level/ColorCodes.h"
#include "support/EngineFixture.h"

namespace board_testing {

class TileMaker {
public:
    TileMaker(game::BoardTemplates templates, std::shared_ptr<game::ColorPaletteData> palette,
              codebase::ServiceLocator* locator = nullptr)
        : _templates(templates), _palette(std::move(palette)), _locator(locator) {}

    game::HexTile* Make(int color) const {
        const game::HexTile* original = _templates.hexTile;
        if (color == game::ButterflyColor) original = _templates.butterflyTile;
        if (color == game::ImmovableBallColor) original = _templates.immovableBallTile;
        game::HexTile* tile = engine::CurrentScene().Instantiate(*original);
        tile->gameObject().SetActive(true);
        tile->Init(_locator, color, _palette->GetMaterial(color));
        return tile;
    }
    // Puts tiles of `colors` (bottom first) on top of the cell's stack, each at its place.
    std::vector<game::HexTile*> Stack(game::HexTileBase& cell,
                                      const std::vector<int>& colors) const {
        std::vector<game::HexTile*> tiles;
        for (int color : colors) {
            game::HexTile* tile = Make(color);
            tile->transform().SetParent(&cell.transform());
            tile->transform().SetPosition(cell.GetPlacePositionForIndex(cell.TileCount(), color));
            game::TileUtility::Bind(*tile, cell);
            tiles.push_back(tile);
        }
        return tiles;
    }
    template <class T>
    T* MakeAs(int color) const {
        return dynamic_cast<T*>(Make(color));
    }

private:
    game::BoardTemplates _templates;
    std::shared_ptr<game::ColorPaletteData> _palette;
    codebase::ServiceLocator* _locator;
};

// Board cells on the listed indices of a one-high hexagonal grid, with their neighbours.
class SmallBoard {
public:
    SmallBoard(const game::BoardTemplates& templates, codebase::Vec3Int size,
               const std::vector<codebase::Vec3Int>& cells)
        : _grid(size, {1, 1, 0.8660254f}, {}, {0, 0, -1}, codebase::GridType::HexagonVertical) {
        for (codebase::Vec3Int index : cells) {
            game::HexTileBase* cell = engine::CurrentScene().Instantiate(*templates.tileBase);
            cell->gameObject().SetActive(true);
            cell->Init(nullptr, _grid.GetCell(index), true);
            _cells.push_back(cell);
        }
        for (game::HexTileBase* cell : _cells) cell->CalculateNeighbors();
    }
    game::HexTileBase& At(int x, int z) const {
        return *_grid.GetCell(x, 0, z).GetItem<game::HexTileBase>();
    }
    const std::vector<game::HexTileBase*>& Cells() const { return _cells; }

private:
    codebase::BaseGrid3D _grid;
    std::vector<game::HexTileBase*> _cells;
};

// A headless scene holding the board templates and the game palette.
class BoardFixture : public testing_support::EngineFixture {
protected:
    BoardFixture()
        : palette(game::GamePalette()),
          templates(game::CreateBoardTemplates(scene(), *palette)),
          tiles(templates, palette) {}

    std::shared_ptr<game::ColorPaletteData> palette;
    game::BoardTemplates templates;
    TileMaker tiles;
};

inline std::vector<int> Colors(const game::TileHolder& stack) {
    std::vector<int> colors;
    for (const game::HexTile* tile : stack.HoldingTiles()) colors.push_back(tile->ColorIndex());
    return colors;
}

}  // namespace board_testing
