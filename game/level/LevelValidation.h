#pragma once
// Checks a level record for content mistakes before it is played: cells outside the board, tasks
// that can never be completed, colour codes that mean nothing. An error makes the level unfit to
// ship (the game leaves it out); a warning is legal but probably not what the designer meant.
//
// The same checks hold for the level files, the remote level list and a stored level in
// progress: a record with an error is never played.
//
// Limits (errors), so that every level starts at once and plays at 60 frames a second:
// - a side of at most MaxBoardSide (64) columns or rows;
// - at most MaxBoardCells (1,024) cells on the board, listed or in the rectangle;
// - at most MaxStackTiles (64) tiles in one stack;
// - at most MaxLevelTiles (4,096) tiles on the board in all.
// Errors (the level cannot be played as meant):
// - a listed cell outside the grid, with y other than 0, or in the missing last column of an odd
//   row of a board without manuelTiles; a cell listed twice; a board without cells;
// - no stack to pick up at the start, or fewer than two free cells (the first preview takes one,
//   the first drop needs another);
// - a colour code below -3, or -1 as a tile colour;
// - no task; two tasks of one colour; a target of 0 or less; a butterfly (ball) task larger than
//   the butterflies (balls) that can ever be on the board; a colour task whose colour can never
//   appear; custom colours with no colour to draw the first previews from.
// Warnings (legal, but probably not what the designer meant):
// - a special tile above the bottom of its stack, two special tiles in one stack, a special tile
//   on top of its stack from the start (only a crush ever claims it);
// - a width whose fraction is not .5; a colour code beyond the palette; special codes among the
//   preview colours; lists that the level's switches ignore; frequencies without effect; a
//   colour task whose colour only the placed stacks bring.
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "codebase/grid/Vec3Int.h"
#include "game/level/LevelData.h"

namespace game {

// Colour indices 0 .. PaletteSize - 1 are drawn as themselves; higher ones wrap around.
constexpr int PaletteSize = 8;

// Neither the game nor a phone screen has room for a larger side; it also keeps a mistyped
// size from building millions of cells.
constexpr int MaxBoardSide = 64;
// A board 64 wide and 16 high, or 32 by 32: far beyond any level so far (about 60 cells).
constexpr int MaxBoardCells = 1'024;
// Six claims' worth of tiles under one another.
constexpr int MaxStackTiles = 64;
// Four tiles on every cell of the largest board.
constexpr int MaxLevelTiles = 4'096;

enum class Severity { Warning, Error };

struct LevelProblem {
    Severity severity = Severity::Error;
    std::string field;  // the JSON member, e.g. "tileBases[2].cellIndex"
    std::string value;  // that member's value as written, e.g. "(5, 0, 1)"
    std::string what;   // what is wrong with it
    bool operator==(const LevelProblem&) const = default;
};

// Every problem of the record, errors and warnings, in the order of the fields.
std::vector<LevelProblem> ValidateLevel(const LevelData& level);

bool HasErrors(const std::vector<LevelProblem>& problems);

// The cells the board of `level` is built on: the listed cells for a level with manuelTiles,
// else the rectangle without the missing last column of odd rows. Listed cells outside the grid
// are included as listed; ValidateLevel reports them.
std::vector<codebase::Vec3Int> BoardCells(const LevelData& level);

// One level file: its record when it reads, and its problems. A file that does not read gives
// one error whose field is "json".
struct LevelFileCheck {
    std::optional<LevelData> level;
    std::vector<LevelProblem> problems;
};
LevelFileCheck CheckLevelFile(const std::filesystem::path& file);

// "FILE: field: value: what is wrong", with "warning: " before the what of a warning.
std::string FormatProblem(const std::string& file, const LevelProblem& problem);

// The *.json files of `folder` in name order; empty when the folder does not exist.
std::vector<std::filesystem::path> LevelFilesIn(const std::filesystem::path& folder);

// Reads and checks one level object (remote level lists): the record when it has no error;
// otherwise nothing, and `fault` says why in one line (its first error, and how many more).
std::optional<LevelData> ReadCheckedLevel(const std::string& json, std::string& fault);

// Reads and checks one file for the game: the record when it has no error; otherwise nothing,
// after one line per error on `report` saying that the file is left out and why.
std::optional<LevelData> ReadCheckedLevelFile(const std::filesystem::path& file,
                                              std::ostream& report);

}  // namespace game
