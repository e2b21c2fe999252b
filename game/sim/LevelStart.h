#pragma once
// Which level a scripted run plays (a replay, a bot's run), and loading the game scene on it.
// A numbered level is the one a player whose level counter is N - 1 meets; a record is played
// as given. Either may take another seed.
#include <optional>

#include "game/level/LevelData.h"

namespace game {

struct LevelChoice {
    std::optional<int> level;         // a level number, 1 and up
    std::optional<LevelData> record;  // or this record, played on the stored level counter
    std::optional<int> seed;          // replaces the level's seed (customSeed on)
};

// Loads the game scene on the chosen level, on the current stored preferences, as a player who
// has finished both tutorials, and runs its start-up frame on the current engine. A numbered level
// sets the stored level counter to N - 1; with a seed it plays the record of RegularLevelRecord(N)
// with that seed. Throws engine::InputError when a seed is asked for a level the counter meets as a
// boss level.
void StartLevel(const LevelChoice& choice);

// The record a player at level counter N - 1 plays, as the level service picks it (the shipped
// levels, or the remote level list and orders). Loads the game scene once to ask. Throws
// engine::InputError when that level is a boss level (its record is made for the occasion).
LevelData RegularLevelRecord(int level);

// The level counter as the player's inventory stores it.
void SetStoredLevelCounter(int regularLevelsWon);
// Stores both tutorials as completed, so that a scripted level is played as it is and no
// tutorial pauses it.
void MarkTutorialsFinished();
// Stores what a player who has seen the game's one-time announcements has (the crush booster's
// first unlock), so that no pop-up pauses a scripted level for somebody to close it.
void MarkAnnouncementsSeen();

}  // namespace game
