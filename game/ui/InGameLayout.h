#pragma once
// Where the in-game screen puts its pieces on the 1080 x 1920 reference canvas (the picture is
// always portrait 9:16), and the part of the screen left for the board. Every element that
// takes presses during play lies outside the board's area, and the camera fits every cell into
// that area, so a press meant for a stack never lands on the interface. An element that joins
// the in-game screen takes its place here, clear of the area.
#include "engine/math/Vector.h"

namespace game::InGameLayout {

inline constexpr engine::Vec2 ReferenceSize{1080, 1920};
inline constexpr float Margin = 32;   // from the screen's sides
inline constexpr float AreaGap = 16;  // between the board's area and the pieces around it

// The top, measured down from the top edge: the task bar, then the row of the level caption,
// MENU, RETRY (QUIT on a boss level, in the same place) and the coin display.
inline constexpr float TaskBarTop = 60;
inline constexpr float TaskBarHeight = 240;
inline constexpr float RowTop = TaskBarTop + TaskBarHeight + 12;
inline constexpr float RowHeight = 140;

// The bottom, measured up from the bottom edge: the booster button, and the crush booster's
// card, which covers the button while the booster waits for a stack.
inline constexpr float BoosterBottom = 60;
inline constexpr float BoosterSize = 160;
inline constexpr float InfoCardBottom = 40;
inline constexpr engine::Vec2 InfoCardSize{900, 280};

// The board's area is the rest, between the top row and the card.
inline constexpr float BoardAreaTop = RowTop + RowHeight + AreaGap;  // from the top edge
inline constexpr float BoardAreaBottom = InfoCardBottom + InfoCardSize.y + AreaGap;
// The same as anchors of the whole screen.
inline constexpr engine::Vec2 BoardAreaAnchorMin{0, BoardAreaBottom / ReferenceSize.y};
inline constexpr engine::Vec2 BoardAreaAnchorMax{1, 1 - BoardAreaTop / ReferenceSize.y};

}  // namespace game::InGameLayout
