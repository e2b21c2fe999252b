/*
 * Judges level records by running a chain of small checks that append to one shared Problems list,
 * and also reads records from JSON text or files before judging them. Grid turns the declared size
 * into whole columns and rows; BoardCells uses it to list the cells that the budget and
 * starting-board checks count. ValidateLevel fixes the order of the checks, because the
 * starting-board arithmetic relies on the size, cell and budget checks having found no error.
 * ReadCheckedLevel and ReadCheckedLevelFile return a record only when it has no error, while
 * CheckLevelFile hands back both the record and its problems.
 */
#include "game/level/LevelValidation.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <tuple>

#include "engine/core/Error.h"

namespace game {

using codebase::Vec3Int;

namespace {

// Any is accepted only as a task's colour; Butterfly and Ball are also legal as tiles in a stack.
constexpr int Any = -1, Butterfly = -2, Ball = -3;

bool IsSpecial(int code) {
    return code == Butterfly || code == Ball;
}

std::string Text(int value) {
    return std::to_string(value);
}

std::string Text(float value) {
    // to_chars without a precision writes the shortest text that reads back as the same float,
    // such as 4.5, whatever the locale; 32 characters hold any float in that form, so the result's
    // error code isn't tested.
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string Text(Vec3Int cell) {
    return "(" + Text(cell.x) + ", " + Text(cell.y) + ", " + Text(cell.z) + ")";
}

std::string Text(const std::vector<int>& codes) {
    std::string text = "[";
    for (size_t i = 0; i < codes.size(); ++i) text += (i ? ", " : "") + Text(codes[i]);
    return text + "]";
}

// Indices are zero-based, as in the JSON array, so the third entry reads "tileBases[2]".
std::string Indexed(const std::string& list, size_t i) {
    return list + "[" + std::to_string(i) + "]";
}

// Collects the findings of all checks in the order they are added. That order is visible outside:
// ReadCheckedLevel quotes the first error in the list.
struct Problems {
    std::vector<LevelProblem> list;
    void Error(std::string field, std::string value, std::string what) {
        list.push_back({Severity::Error, std::move(field), std::move(value), std::move(what)});
    }
    void Warn(std::string field, std::string value, std::string what) {
        list.push_back({Severity::Warning, std::move(field), std::move(value), std::move(what)});
    }
};

// The grid the board is cut from: ceil(sizeX) columns, sizeY rows, one layer.
struct Grid {
    int columns = 0;
    int rows = 0;
    bool halfColumn = false;  // the last column exists only in even rows

    explicit Grid(const LevelData& d) {
        // Infinity and NaN have no int value to convert to, so the grid stays at zero columns and
        // zero rows, and CheckSize reports the width.
        if (!std::isfinite(d.sizeX)) return;
        // The clamp comes before the conversion to int, since a huge width such as 1e30 would not
        // fit. One above MaxBoardSide, 65, is enough to mark a side as too large, so columns and
        // rows are not the true size beyond that.
        double width = std::clamp<double>(std::ceil(d.sizeX), -1, MaxBoardSide + 1);
        columns = std::max(0, static_cast<int>(width));
        rows = std::clamp(d.sizeY, 0, MaxBoardSide + 1);
        // Rounding up counts the partial column: a width of 4.5 gives 5 columns, and the one at x
        // = 4 has cells only at z = 0, 2, 4 and so on.
        halfColumn = d.sizeX != std::floor(d.sizeX);
    }
    bool Contains(Vec3Int c) const {
        return c.y == 0 && c.x >= 0 && c.x < columns && c.z >= 0 && c.z < rows;
    }
    // Meant for cells already known to be inside the grid: for a negative odd z the remainder is
    // -1, not 1. CheckCells asks Contains first and BoardCells counts z up from 0.
    bool IsMissingHalfCell(Vec3Int c) const {
        return halfColumn && c.z % 2 == 1 && c.x == columns - 1;
    }
};

// Counts the code at every depth of every stack, so tiles buried under others are included.
int CountTiles(const LevelData& d, int code) {
    int count = 0;
    for (const auto& base : *d.tileBases)
        count += static_cast<int>(std::count(base.tileColors.begin(), base.tileColors.end(), code));
    return count;
}

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

void CheckSize(const LevelData& d, const Grid& grid, Problems& p) {
    if (!std::isfinite(d.sizeX))
        p.Error("sizeX", Text(d.sizeX), "the width must be a finite number");
    else if (!d.manuelTiles && d.sizeX <= 0)
        p.Error("sizeX", Text(d.sizeX), "a board without cells: the width must be above 0");
    if (!d.manuelTiles && d.sizeY <= 0)
        p.Error("sizeY", Text(d.sizeY), "a board without cells: the height must be above 0");
    if (grid.columns > MaxBoardSide)
        p.Error("sizeX", Text(d.sizeX), "wider than " + Text(MaxBoardSide) + " columns");
    if (grid.rows > MaxBoardSide)
        p.Error("sizeY", Text(d.sizeY), "higher than " + Text(MaxBoardSide) + " rows");
    // Grid looks only at whether there is a fraction, so 4.3 and 4.5 build the same board of 5
    // columns. The value .5 is exact in a float, which makes the direct comparison reliable.
    if (grid.halfColumn && std::isfinite(d.sizeX) && d.sizeX - std::floor(d.sizeX) != 0.5f)
        p.Warn("sizeX", Text(d.sizeX),
               "any fraction reads as .5: the last column exists only in even rows");
}

// What the game can start at once and keep drawing at 60 frames a second.
void CheckBudget(const LevelData& d, Problems& p) {
    // BoardCells returns nothing for a rectangle with a side above the limit, so such a board gets
    // its error from CheckSize alone. A 64 by 64 board passes the side limit but fails here with
    // 4,096 cells.
    const size_t cells = BoardCells(d).size();
    if (cells > static_cast<size_t>(MaxBoardCells))
        p.Error(d.manuelTiles ? "tileBases" : "sizeX", Text(static_cast<int>(cells)) + " cells",
                "more than the " + Text(MaxBoardCells) + " cells a board may have");
    size_t tiles = 0;
    for (size_t i = 0; i < d.tileBases->size(); ++i) {
        const size_t stack = (*d.tileBases)[i].tileColors.size();
        tiles += stack;
        if (stack > static_cast<size_t>(MaxStackTiles))
            p.Error(Indexed("tileBases", i) + ".tileColors",
                    Text(static_cast<int>(stack)) + " tiles",
                    "a stack may hold at most " + Text(MaxStackTiles) + " tiles");
    }
    if (tiles > static_cast<size_t>(MaxLevelTiles))
        p.Error("tileBases", Text(static_cast<int>(tiles)) + " tiles",
                "more than the " + Text(MaxLevelTiles) + " tiles a board may hold in all");
}

void CheckCells(const LevelData& d, const Grid& grid, Problems& p) {
    if (d.manuelTiles && d.tileBases->empty())
        p.Error("tileBases", "[]", "manuelTiles is set but no cell is listed");
    // Maps each cell to the index of its first entry.
    std::map<std::tuple<int, int, int>, size_t> firstListed;
    for (size_t i = 0; i < d.tileBases->size(); ++i) {
        Vec3Int cell = (*d.tileBases)[i].cellIndex;
        std::string field = Indexed("tileBases", i) + ".cellIndex";
        // The chain reports at most one placement error per entry. The half-column test is skipped
        // with manuelTiles, where the listed cells are themselves the board and may fill that gap.
        if (cell.y != 0)
            p.Error(field, Text(cell), "y must be 0: the board has one layer");
        else if (!grid.Contains(cell))
            p.Error(field, Text(cell),
                    "outside the grid of " + Text(grid.columns) + " columns (x 0.." +
                        Text(grid.columns - 1) + ") and " + Text(grid.rows) + " rows (z 0.." +
                        Text(grid.rows - 1) + ")");
        else if (!d.manuelTiles && grid.IsMissingHalfCell(cell))
            p.Error(
                field, Text(cell),
                "the last column exists only in even rows of a board " + Text(d.sizeX) + " wide");
        // try_emplace leaves an existing entry alone, so every repeat names the first listing: a
        // cell listed at 1, 4 and 7 gives errors for 4 and 7, both pointing to tileBases[1].
        auto [it, isNew] = firstListed.try_emplace({cell.x, cell.y, cell.z}, i);
        if (!isNew)
            p.Error(field, Text(cell),
                    "the cell is already listed as " + Indexed("tileBases", it->second));
    }
}

// Every move starts by dragging a stack to a free cell, and the first preview takes a free
// cell of its own; a board without a movable stack or with fewer than two free cells never moves.
void CheckStartingBoard(const LevelData& d, Problems& p) {
    auto cells = BoardCells(d);
    if (cells.empty()) return;
    size_t withStacks = 0;
    bool anyMovable = false;
    for (const auto& base : *d.tileBases) {
        // A listed cell with an empty stack is still a free cell, so it doesn't count as occupied.
        if (base.tileColors.empty()) continue;
        ++withStacks;
        // Stacks are stored bottom first, so front() is the bottom tile; a Ball there makes the
        // whole stack immovable.
        anyMovable = anyMovable || base.tileColors.front() != Ball;
    }
    std::string value = Text(static_cast<int>(withStacks)) + " of " +
                        Text(static_cast<int>(cells.size())) + " cells hold stacks";
    if (!anyMovable)
        p.Error("tileBases", value, "no stack the player can pick up, so no move can start");
    // The subtraction is unsigned and relies on each listed stack having its own cell on the
    // board, which ValidateLevel ensures by calling this only when no error was found before. With
    // 10 cells, 8 stacks pass and 9 are an error.
    if (cells.size() - withStacks < 2)
        p.Error("tileBases", value,
                "fewer than two free cells: the first preview and the first drop need one each");
}

// A code as a tile colour: on a board cell or among the preview colours.
void CheckTileCode(const std::string& field, int code, bool isPreviewColor, Problems& p) {
    // Once codes below -3 and the value -1 are out, the only negative codes left are the two
    // special ones, which pass without remark on a placed stack. A code beyond the palette wraps
    // around: with 8 colours, 9 is drawn as 1.
    if (code < Ball)
        p.Error(field, Text(code), "colour codes below -3 mean nothing");
    else if (code == Any)
        p.Error(field, Text(code), "-1 (any colour) is a task key, never the colour of a tile");
    else if (isPreviewColor && IsSpecial(code))
        p.Warn(field, Text(code),
               "a special tile among the preview colours ignores butterflyFrequency and "
               "ballFrequency");
    else if (code >= PaletteSize)
        p.Warn(field, Text(code),
               "beyond the palette of " + Text(PaletteSize) + " colours: drawn as colour " +
                   Text(code % PaletteSize));
}

void CheckStack(const LevelData& d, size_t i, Problems& p) {
    const auto& colors = (*d.tileBases)[i].tileColors;
    std::string field = Indexed("tileBases", i) + ".tileColors";
    if (colors.empty()) {
        // With manuelTiles an empty stack still has a purpose, since its entry adds a cell to the
        // board; without it the rectangle already has that cell.
        if (!d.manuelTiles) p.Warn(field, "[]", "places no tiles");
        return;
    }
    for (size_t k = 0; k < colors.size(); ++k)
        CheckTileCode(Indexed(field, k), colors[k], false, p);
    // The three tests below are independent and one stack can trigger them all: [0, -2, -3] holds
    // two specials, has one above the bottom and has one on top. A lone [-2] gets only the last
    // warning.
    auto specials = std::count_if(colors.begin(), colors.end(), IsSpecial);
    if (specials > 1)
        p.Warn(field, Text(colors),
               "holds " + Text(static_cast<int>(specials)) +
                   " special tiles; each waits until the one above it has been claimed");
    if (std::find_if(colors.begin() + 1, colors.end(), IsSpecial) != colors.end())
        p.Warn(field, Text(colors),
               "a special tile above the bottom; generated stacks keep it at the bottom");
    if (IsSpecial(colors.back()))
        p.Warn(field, Text(colors),
               "the top tile is special: play never claims it, only a crush does");
}

// The codes are checked even when useCustomColors is off, so a meaningless code in an ignored list
// still makes the level unfit.
void CheckColorLists(const LevelData& d, Problems& p) {
    for (size_t k = 0; k < d.colorList->size(); ++k)
        CheckTileCode(Indexed("colorList", k), (*d.colorList)[k], true, p);
    bool openAtStart = !d.colorList->empty();
    for (size_t k = 0; k < d.additionalColorList->size(); ++k) {
        const auto& extra = (*d.additionalColorList)[k];
        std::string field = Indexed("additionalColorList", k) + ".colorIndex";
        CheckTileCode(field, extra.colorIndex, true, p);
        if (Contains(*d.colorList, extra.colorIndex))
            p.Warn(field, Text(extra.colorIndex), "already in colorList from the start");
        // An additional colour with an openMoveCount of 0 or less is open before the first move,
        // so it can serve the first previews even when colorList is empty.
        openAtStart = openAtStart || extra.openMoveCount <= 0;
    }
    if (d.useCustomColors && !openAtStart)
        p.Error("colorList", Text(*d.colorList),
                "useCustomColors is set but no colour is open at the start, so the first "
                "previews have nothing to draw from");
    if (!d.useCustomColors && (!d.colorList->empty() || !d.additionalColorList->empty()))
        p.Warn("useCustomColors", "false",
               "colorList and additionalColorList are ignored; previews use the whole palette");
}

// The colours the previews may draw from at some point of the level.
bool IsPreviewColor(const LevelData& d, int color) {
    // Negative codes would pass this test too; CheckTasks calls CheckColorTask, and through it
    // this method, only for colours of 0 or more.
    if (!d.useCustomColors) return color < PaletteSize;
    if (Contains(*d.colorList, color)) return true;
    // openMoveCount is deliberately left out of the test: a colour that opens late can still
    // supply its task.
    return std::any_of(d.additionalColorList->begin(), d.additionalColorList->end(),
                       [&](const auto& extra) { return extra.colorIndex == color; });
}

// Butterflies and balls come from the placed stacks and, when a frequency is set, from
// previews up to the task's target.
void CheckSpecialTask(const LevelData& d, size_t i, const char* name, int frequency, Problems& p) {
    const auto& task = (*d.tasks)[i];
    int placed = CountTiles(d, task.colorIndex);
    // Any positive frequency counts as enough supply, whatever the target. With frequency 0, a
    // target of 5 and 3 placed tiles is an error, while 5 placed tiles pass.
    if (frequency > 0 || placed >= task.targetCount) return;
    std::string frequencyKey = std::string(name) + "Frequency";
    p.Error(Indexed("tasks", i) + ".targetCount", Text(task.targetCount),
            "only " + Text(placed) + " placed and " + frequencyKey + " is " + Text(frequency) +
                ", so no preview adds a " + name + " tile");
}

void CheckColorTask(const LevelData& d, size_t i, Problems& p) {
    const auto& task = (*d.tasks)[i];
    if (IsPreviewColor(d, task.colorIndex)) return;
    // For a target of 10 in a colour the previews don't draw, 0 placed tiles is an error, 4 is a
    // warning and 10 passes. The middle case stays legal because previews may copy placed tiles
    // and so bring more.
    int placed = CountTiles(d, task.colorIndex);
    std::string field = Indexed("tasks", i) + ".colorIndex";
    if (placed == 0)
        p.Error(field, Text(task.colorIndex),
                "no placed tile has this colour and previews never draw it");
    else if (placed < task.targetCount)
        p.Warn(field, Text(task.colorIndex),
               "previews never draw this colour; only the " + Text(placed) +
                   " placed tiles and previews copied from them bring it");
}

// The warning doesn't make the level unfit. A frequency of 0 or less counts as switched off and is
// passed over.
void CheckFrequencyUse(const LevelData& d, const char* name, int frequency, int code, Problems& p) {
    if (frequency <= 0) return;
    bool hasTask = std::any_of(d.tasks->begin(), d.tasks->end(),
                               [&](const auto& task) { return task.colorIndex == code; });
    if (d.autoTask || !hasTask)
        p.Warn(std::string(name) + "Frequency", Text(frequency),
               std::string("has no effect: previews add ") + name + " tiles only for a " + name +
                   " task of a level without autoTask");
}

void CheckTasks(const LevelData& d, Problems& p) {
    // Both frequency checks come before the autoTask return, because autoTask is one of the
    // reasons a frequency has no effect.
    CheckFrequencyUse(d, "butterfly", d.butterflyFrequency, Butterfly, p);
    CheckFrequencyUse(d, "ball", d.ballFrequency, Ball, p);
    if (d.autoTask) {
        if (!d.tasks->empty())
            p.Warn("tasks", Text(static_cast<int>(d.tasks->size())) + " tasks",
                   "ignored: autoTask generates the tasks");
        // The listed tasks are ignored in this mode, so mistakes in them must not make the level
        // unfit.
        return;
    }
    if (d.tasks->empty())
        p.Error("tasks", "[]", "a level without tasks is won as its first move ends");
    // Maps each task colour to the index of its first task, so that a repeat can name the task
    // that already counts the colour.
    std::map<int, size_t> firstOfColor;
    for (size_t i = 0; i < d.tasks->size(); ++i) {
        const auto& task = (*d.tasks)[i];
        std::string field = Indexed("tasks", i);
        auto [it, isNew] = firstOfColor.try_emplace(task.colorIndex, i);
        if (task.colorIndex < Ball)
            p.Error(field + ".colorIndex", Text(task.colorIndex),
                    "colour codes below -3 mean nothing");
        else if (!isNew)
            p.Error(field + ".colorIndex", Text(task.colorIndex),
                    "a second task of this colour; " + Indexed("tasks", it->second) +
                        " already counts it");
        // The supply checks run only for a target above 0, since comparing placed tiles with a
        // smaller one would say nothing.
        if (task.targetCount <= 0) {
            p.Error(field + ".targetCount", Text(task.targetCount), "a target must be above 0");
        } else if (task.colorIndex == Butterfly) {
            CheckSpecialTask(d, i, "butterfly", d.butterflyFrequency, p);
        } else if (task.colorIndex == Ball) {
            CheckSpecialTask(d, i, "ball", d.ballFrequency, p);
        } else if (task.colorIndex >= 0 && isNew) {
            // A repeated colour has its error already and isn't checked for supply again. A task
            // for -1, any colour, reaches none of the supply checks, as no single colour has to
            // provide it.
            CheckColorTask(d, i, p);
        }
    }
}

}  // namespace

// The level's tileBases, colorList, additionalColorList and tasks must be set, though they may be
// empty: the checks dereference them without testing.
std::vector<LevelProblem> ValidateLevel(const LevelData& level) {
    Problems p;
    Grid grid(level);
    CheckSize(level, grid, p);
    CheckCells(level, grid, p);
    CheckBudget(level, p);
    // Only size, cell and budget errors are in the list at this point, and any of them would make
    // the count of free cells meaningless. The later checks don't depend on that count and run in
    // any case, so one pass still reports stack, colour and task problems.
    if (!HasErrors(p.list)) CheckStartingBoard(level, p);
    for (size_t i = 0; i < level.tileBases->size(); ++i) CheckStack(level, i, p);
    CheckColorLists(level, p);
    CheckTasks(level, p);
    // A member of a local object isn't moved implicitly on return, so without std::move the list
    // would be copied.
    return std::move(p.list);
}

// An empty list or one with only warnings gives false, so warnings alone never hold a level back.
bool HasErrors(const std::vector<LevelProblem>& problems) {
    return std::any_of(problems.begin(), problems.end(),
                       [](const auto& problem) { return problem.severity == Severity::Error; });
}

// The rectangle is listed column by column. A width of 2.5 and a height of 2 give 3 columns and 5
// cells: two each at x = 0 and x = 1, and only z = 0 at x = 2. Listed cells keep their order and
// any duplicates.
std::vector<Vec3Int> BoardCells(const LevelData& level) {
    std::vector<Vec3Int> cells;
    if (level.manuelTiles) {
        for (const auto& base : *level.tileBases) cells.push_back(base.cellIndex);
        return cells;
    }
    Grid grid(level);
    // Grid cuts an oversized side to 65, so a list built from it would describe a board nobody
    // asked for. Callers must read an empty result as "no usable board", not as a small one.
    if (grid.columns > MaxBoardSide || grid.rows > MaxBoardSide) return cells;
    for (int x = 0; x < grid.columns; ++x)
        for (int z = 0; z < grid.rows; ++z)
            if (!grid.IsMissingHalfCell({x, 0, z})) cells.push_back({x, 0, z});
    return cells;
}

// `fault` is written only on failure, so a caller should go by the returned optional and not by
// the text. Exceptions other than InputError pass through to the caller.
std::optional<LevelData> ReadCheckedLevel(const std::string& json, std::string& fault) {
    std::optional<LevelData> level;
    try {
        level = LevelData::FromJson(json);
    } catch (const engine::InputError& e) {
        fault = e.what();
        return std::nullopt;
    }
    const auto problems = ValidateLevel(*level);
    const auto errors = std::count_if(problems.begin(), problems.end(), [](const auto& problem) {
        return problem.severity == Severity::Error;
    });
    if (errors == 0) return level;
    const auto first = std::find_if(problems.begin(), problems.end(), [](const auto& problem) {
        return problem.severity == Severity::Error;
    });
    fault = first->field + ": " + first->value + ": " + first->what;
    // The quoted error is not counted again: 2 errors end in "(and 1 more error)" and 3 in "(and 2
    // more errors)".
    if (errors == 2) fault += " (and 1 more error)";
    if (errors > 2) fault += " (and " + std::to_string(errors - 1) + " more errors)";
    return std::nullopt;
}

// The level is set whenever the JSON reads, even if the record then has errors, so callers must
// also ask HasErrors before using it.
LevelFileCheck CheckLevelFile(const std::filesystem::path& file) {
    LevelFileCheck check;
    std::ifstream in(file);
    if (!in) {
        check.problems.push_back({Severity::Error, "file", "-", "cannot be opened"});
        return check;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        check.level = LevelData::FromJson(text.str());
    } catch (const engine::InputError& e) {
        check.problems.push_back({Severity::Error, "json", "-", e.what()});
        return check;
    }
    check.problems = ValidateLevel(*check.level);
    return check;
}

std::string FormatProblem(const std::string& file, const LevelProblem& problem) {
    return file + ": " + problem.field + ": " + problem.value + ": " +
           (problem.severity == Severity::Warning ? "warning: " : "") + problem.what;
}

std::vector<std::filesystem::path> LevelFilesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // With the error code argument, a folder that can't be opened gives an empty range instead of
    // an exception. Subfolders aren't entered, and the extension must match in case, so "a.JSON"
    // is passed over.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    // The order of directory entries is unspecified; sorting makes the result the same on every
    // run and device.
    std::sort(files.begin(), files.end());
    return files;
}

std::optional<LevelData> ReadCheckedLevelFile(const std::filesystem::path& file,
                                              std::ostream& report) {
    LevelFileCheck check = CheckLevelFile(file);
    // The level is a member of a local object, so the explicit move spares a copy of the record.
    // Warnings are dropped silently here; only errors reach the report.
    if (check.level && !HasErrors(check.problems)) return std::move(check.level);
    for (const auto& problem : check.problems)
        if (problem.severity == Severity::Error)
            report << "level file left out: " << FormatProblem(file.string(), problem) << '\n';
    return std::nullopt;
}

}  // namespace game
