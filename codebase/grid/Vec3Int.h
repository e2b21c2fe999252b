#pragma once
// An integer (x, y, z): a cell's index in a grid, or an offset between two indices.
namespace codebase {

struct Vec3Int {
    int x = 0, y = 0, z = 0;

    constexpr Vec3Int() = default;
    constexpr Vec3Int(int x_, int y_, int z_) : x(x_), y(y_), z(z_) {}

    constexpr Vec3Int operator+(Vec3Int o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3Int operator-(Vec3Int o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr bool operator==(const Vec3Int&) const = default;
};

}  // namespace codebase
