#pragma once
// The colour code every tile, preview, task and level file uses: 0 and above is a palette
// colour; the negative codes below are the special ones.
namespace game {

inline constexpr int AnyColor = -1;            // a task key only, never a tile
inline constexpr int ButterflyColor = -2;      // the butterfly tile
inline constexpr int ImmovableBallColor = -3;  // the immovable ball

// The butterfly tile and the ball stand in a double slot and are claimed on their own.
constexpr bool IsSpecialColor(int colorIndex) {
    return colorIndex == ButterflyColor || colorIndex == ImmovableBallColor;
}

}  // namespace game
