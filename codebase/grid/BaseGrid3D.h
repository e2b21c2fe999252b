#pragma once
// A fixed three-dimensional block of cells laid out in world space, with the neighbour queries
// that boards, paths and the level editor walk. Every index inside Size() holds a cell; cells
// live as long as the grid, so pointers to them stay valid.
#include <functional>
#include <memory>
#include <vector>

#include "codebase/grid/BaseCell.h"
#include "codebase/grid/Directions.h"
#include "codebase/grid/Vec3Int.h"
#include "engine/math/Vector.h"

namespace codebase {

// Square: plain rows and columns. HexagonVertical: pointy-top hexagons in rows along x, each
// odd row (odd z index) pushed half a cell to the right. HexagonHorizontal is not supported.
enum class GridType { Square = 0, HexagonHorizontal = 1, HexagonVertical = 2 };

// Holds for the cells a query must leave out; an empty condition leaves out nothing.
using AvoidCondition = std::function<bool(const BaseCell&)>;

class BaseGrid3D {
public:
    // Creates every cell. `gap` is the spacing of cell centres per axis and every cell's size;
    // `startCorner` per axis places the grid relative to `startPoint`: -1 starts at it and grows
    // towards +, 0 centres on it, 1 ends at it.
    BaseGrid3D(Vec3Int size, engine::Vec3 gap, engine::Vec3 startPoint, engine::Vec3 startCorner,
               GridType type);
    BaseGrid3D(const BaseGrid3D&) = delete;
    BaseGrid3D& operator=(const BaseGrid3D&) = delete;

    Vec3Int Size() const { return _size; }
    engine::Vec3 Gap() const { return _gap; }
    engine::Vec3 StartPoint() const { return _startPoint; }
    engine::Vec3 StartCorner() const { return _startCorner; }
    GridType Type() const { return _type; }

    bool Contains(Vec3Int index) const;
    // The cell at `index`; an index outside the grid is a programming error.
    BaseCell& GetCell(Vec3Int index) const;
    BaseCell& GetCell(int x, int y, int z) const { return GetCell({x, y, z}); }
    // Every cell, x slowest and z fastest: the cell at (x, y, z) is at FlatIndex((x, y, z)).
    const std::vector<std::unique_ptr<BaseCell>>& CellMatrix() const { return _cells; }
    int FlatIndex(Vec3Int index) const { return (index.x * _size.y + index.y) * _size.z + index.z; }

    // The cell at cell.Index() + offset, or null when that lies outside the grid.
    BaseCell* GetNearbyCell(const BaseCell& cell, Vec3Int offset) const;
    // The neighbours of `cell` that exist and are not avoided, in a fixed order: Up, Down,
    // Right, Left, Forward, Back; then, with `includeDiagonal`, the diagonal-index steps. In a
    // HexagonVertical grid those are (d, 0, +1) and (d, 0, -1), with d = +1 in odd rows and -1
    // in even rows, which makes the six sides of a hexagon; in a Square grid they are (+1, 0, +1),
    // (-1, 0, +1), (+1, 0, -1) and (-1, 0, -1).
    std::vector<BaseCell*> GetNeighbors(const BaseCell& cell, bool includeDiagonal,
                                        const AvoidCondition& avoidCondition = {}) const;

    // Per axis, how far the first cell's centre lies before StartPoint() (before the half-cell
    // push of odd hexagon rows): half = gap * (size - 1) / 2, offset = half + corner * half.
    engine::Vec3 GetOffset() const;
    // Moves the grid and every cell centre by `amount`; indices and sizes stay.
    void ShiftPosition(engine::Vec3 amount);

private:
    void CheckOwnCell(const BaseCell& cell) const;

    Vec3Int _size;
    engine::Vec3 _gap;
    engine::Vec3 _startPoint;
    engine::Vec3 _startCorner;
    GridType _type;
    std::vector<std::unique_ptr<BaseCell>> _cells;
};

}  // namespace codebase
