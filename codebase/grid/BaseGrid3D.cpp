/*
 * Builds a block of cells in world space and answers index and neighbour queries on it. The
 * constructor fills _cells in the order FlatIndex computes, and lookups depend on that match.
 * Neighbour queries turn directions into index offsets and drop those that leave the grid.
 */
#include "codebase/grid/BaseGrid3D.h"

#include "engine/core/Error.h"

namespace codebase {

using engine::Vec3;

BaseGrid3D::BaseGrid3D(Vec3Int size, Vec3 gap, Vec3 startPoint, Vec3 startCorner, GridType type)
    : _size(size), _gap(gap), _startPoint(startPoint), _startCorner(startCorner), _type(type) {
    engine::Check(size.x >= 0 && size.y >= 0 && size.z >= 0, "BaseGrid3D: a size is negative");
    engine::Check(type != GridType::HexagonHorizontal,
                  "BaseGrid3D: horizontal hexagon grids are not supported");
    // GetOffset reads _size, _gap and _startCorner, which the initialiser list has already set.
    Vec3 offset = GetOffset();
    _cells.reserve(static_cast<size_t>(size.x) * size.y * size.z);
    // The nesting must stay x, y, z to agree with FlatIndex: in a (2, 1, 3) grid, cell (1, 0, 2)
    // is at (1 * 1 + 0) * 3 + 2 = 5, the last of six.
    for (int i = 0; i < size.x; ++i)
        for (int j = 0; j < size.y; ++j)
            for (int k = 0; k < size.z; ++k) {
                Vec3 position = startPoint + Vec3(gap.x * i, gap.y * j, gap.z * k) - offset;
                if (type == GridType::HexagonVertical && k % 2 == 1) position.x += gap.x / 2;
                // BaseCell's constructor is private and open to this class as a friend, which
                // std::make_unique could not use.
                _cells.push_back(
                    std::unique_ptr<BaseCell>(new BaseCell(*this, {i, j, k}, position, gap)));
            }
}

bool BaseGrid3D::Contains(Vec3Int index) const {
    return index.x >= 0 && index.x < _size.x && index.y >= 0 && index.y < _size.y && index.z >= 0 &&
           index.z < _size.z;
}

BaseCell& BaseGrid3D::GetCell(Vec3Int index) const {
    engine::Check(Contains(index), "BaseGrid3D::GetCell: the index lies outside the grid");
    return *_cells[FlatIndex(index)];
}

BaseCell* BaseGrid3D::GetNearbyCell(const BaseCell& cell, Vec3Int offset) const {
    CheckOwnCell(cell);
    Vec3Int index = cell.Index() + offset;
    return Contains(index) ? _cells[FlatIndex(index)].get() : nullptr;
}

std::vector<BaseCell*> BaseGrid3D::GetNeighbors(const BaseCell& cell, bool includeDiagonal,
                                                const AvoidCondition& avoidCondition) const {
    std::vector<Vec3Int> offsets;
    for (Directions direction : AxisDirections) offsets.push_back(DirectionOffset(direction));
    if (includeDiagonal && _type == GridType::HexagonVertical) {
        // An odd row sits half a cell to the right, so its cell x touches x and x + 1 in the rows
        // beside it; an even row's cell touches x - 1 and x. The axis steps already cover x, so
        // only the other side is added.
        int d = cell.Index().z % 2 == 1 ? 1 : -1;
        offsets.insert(offsets.end(), {{d, 0, 1}, {d, 0, -1}});
    } else if (includeDiagonal && _type == GridType::Square) {
        offsets.insert(offsets.end(), {{1, 0, 1}, {-1, 0, 1}, {1, 0, -1}, {-1, 0, -1}});
    }
    std::vector<BaseCell*> neighbors;
    for (Vec3Int offset : offsets) {
        BaseCell* nearby = GetNearbyCell(cell, offset);
        if (nearby && !(avoidCondition && avoidCondition(*nearby))) neighbors.push_back(nearby);
    }
    return neighbors;
}

Vec3 BaseGrid3D::GetOffset() const {
    Vec3 offset;
    for (int axis = 0; axis < 3; ++axis) {
        int count = axis == 0 ? _size.x : axis == 1 ? _size.y : _size.z;
        // With 5 cells and a gap of 2, half is 4, so a corner of -1 gives offset 0, a corner of 0
        // gives 4 and a corner of 1 gives 8.
        float half = _gap[axis] * static_cast<float>(count - 1) / 2;
        offset[axis] = half + _startCorner[axis] * half;
    }
    return offset;
}

void BaseGrid3D::ShiftPosition(Vec3 amount) {
    _startPoint += amount;
    // Each cell stores its own centre, so moving _startPoint alone would leave the cells behind.
    for (auto& cell : _cells) cell->_position += amount;
}

void BaseGrid3D::CheckOwnCell(const BaseCell& cell) const {
    engine::Check(&cell.Grid() == this, "BaseGrid3D: the cell belongs to another grid");
}

}  // namespace codebase
