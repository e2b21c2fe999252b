/*
 * Gives the reasons for failing a level fixed integer values.
 */
#pragma once

namespace game {

enum class FailTypes : int { TimeUp = 0, OutOfMoves = 1, OutOfSpace = 2 };

}  // namespace game
