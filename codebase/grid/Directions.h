#pragma once
// The six axis directions of a grid and the unit index offset each stands for. x is right,
// y is up (stack height), z is forward (from one row to the next).
#include "codebase/grid/Vec3Int.h"

namespace codebase {

enum class Directions { None = 0, Up = 1, Down = 2, Right = 3, Left = 4, Forward = 5, Back = 6 };

constexpr Vec3Int DirectionOffset(Directions direction) {
    switch (direction) {
        case Directions::Up:
            return {0, 1, 0};
        case Directions::Down:
            return {0, -1, 0};
        case Directions::Right:
            return {1, 0, 0};
        case Directions::Left:
            return {-1, 0, 0};
        case Directions::Forward:
            return {0, 0, 1};
        case Directions::Back:
            return {0, 0, -1};
        case Directions::None:
            break;
    }
    return {0, 0, 0};
}

// Up, Down, Right, Left, Forward, Back: the order in which neighbour searches try them.
inline constexpr Directions AxisDirections[] = {Directions::Up,      Directions::Down,
                                                Directions::Right,   Directions::Left,
                                                Directions::Forward, Directions::Back};

}  // namespace codebase
