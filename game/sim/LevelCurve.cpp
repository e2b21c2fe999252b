/*
 * Turns simulator reports into a designers' difficulty curve. CurveTargets parses the wished win
 * rates from JSON and refuses bad input with an engine::InputError that names the place. CurveOf
 * groups the reports by level, attaches each level's record and target, and sorts the points into
 * playing order. CurveSvg and CurveMarkdown then only read those points, so they can be called in
 * either order. Both rely on what CurveOf guarantees: points sorted by PlayPosition, with at least
 * one report in each.
 */
#include "game/sim/LevelCurve.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Error.h"
#include "game/app/GameContent.h"
#include "game/level/ColorCodes.h"
#include "game/level/LevelValidation.h"
#include "game/sim/LevelStart.h"

namespace game {

using json = nlohmann::json;

namespace {

int ReadPercent(const json& entry, const char* key, const std::string& where) {
    auto found = entry.find(key);
    if (found == entry.end() || !found->is_number_integer())
        throw engine::InputError(where + "." + key + " is not a whole percentage");
    int value = found->get<int>();
    if (value < 0 || value > 100)
        throw engine::InputError(where + "." + key +
                                 " is not between 0 and 100: " + std::to_string(value));
    return value;
}

// Fills one of the two target maps; list is the array's name and key the member holding the level
// number. An absent list is allowed and leaves the map empty, while a list of the wrong type is an
// error. The first bad entry stops the reading.
void ReadList(const json& root, const char* list, const char* key,
              std::map<int, CurveTarget>& out) {
    auto found = root.find(list);
    if (found == root.end()) return;
    if (!found->is_array()) throw engine::InputError(std::string(list) + " is not an array");
    for (size_t i = 0; i < found->size(); ++i) {
        const std::string where = std::string(list) + "[" + std::to_string(i) + "]";
        const json& entry = (*found)[i];
        if (!entry.is_object()) throw engine::InputError(where + " is not an object");
        auto number = entry.find(key);
        if (number == entry.end() || !number->is_number_integer() || number->get<int>() < 1)
            throw engine::InputError(where + "." + key + " is not a number from 1");
        CurveTarget target{ReadPercent(entry, "greedy", where),
                           ReadPercent(entry, "random", where)};
        // emplace leaves an existing entry alone and reports false, which is how a level listed
        // twice is noticed instead of one entry silently winning.
        if (!out.emplace(number->get<int>(), target).second)
            throw engine::InputError(where + ": " + key + " " + number->dump() +
                                     " is listed twice");
    }
}

// Position along the curve: boss k sits between regular levels 10 k - 1 and 10 k.
double PlayPosition(const CurvePoint& point) {
    return point.boss ? point.number * BossLevelSpacing - 0.5 : point.number;
}

// Takes a rate from 0 to 1 and rounds half up by adding 0.5 before the cast: 0.125 gives 12.5 +
// 0.5 = 13. The "%" sign is left to the caller.
std::string Percent(double rate) {
    return std::to_string(static_cast<int>(rate * 100 + 0.5));
}

std::string Fixed(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// Looks through every tile of every stack on the starting board, not just the top ones, and stops
// at the first match.
bool HasTile(const LevelData& record, int code) {
    for (const HexTileBaseData& base : *record.tileBases)
        if (std::find(base.tileColors.begin(), base.tileColors.end(), code) !=
            base.tileColors.end())
            return true;
    return false;
}

bool HasTask(const LevelData& record, int code) {
    for (const LevelTaskData& task : *record.tasks)
        if (task.colorIndex == code) return true;
    return false;
}

}  // namespace

// Parse errors are rethrown as engine::InputError, so a caller has one type to catch for bad
// targets; ReadFile depends on this to add the file name. Without a "band" member the struct's
// default of 10 stays. Members with other names are ignored.
CurveTargets CurveTargets::FromJson(const std::string& text) {
    json root;
    try {
        root = json::parse(text);
    } catch (const json::parse_error& e) {
        throw engine::InputError(std::string("the targets are not JSON: ") + e.what());
    }
    if (!root.is_object()) throw engine::InputError("the targets are not a JSON object");
    CurveTargets targets;
    if (root.contains("band")) targets.band = ReadPercent(root, "band", "the targets");
    ReadList(root, "levels", "level", targets.levels);
    ReadList(root, "bosses", "boss", targets.bosses);
    return targets;
}

// Reads the whole file before parsing. An empty file therefore reaches FromJson as an empty text
// and is refused there as not being JSON.
CurveTargets CurveTargets::ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw engine::InputError("cannot read the targets file " + file.string());
    std::stringstream text;
    text << in.rdbuf();
    try {
        return FromJson(text.str());
    } catch (const engine::InputError& e) {
        // The inner message knows only the JSON member, so the file name is put in front of it
        // here.
        throw engine::InputError(file.string() + ": " + e.what());
    }
}

std::filesystem::path DefaultTargetsFile() {
    return AssetsFolder() / "level-targets.json";
}

std::string CurvePoint::Label() const {
    return (boss ? "B" : "") + std::to_string(number);
}

// Gives a text such as "4×5, 20 cells, 6 stacks of 18 tiles". The size is printed only for boards
// that are not drawn by hand; the cell count comes from BoardCells in both cases.
std::string CurvePoint::Board() const {
    const size_t cells = BoardCells(record).size();
    std::string shape =
        record.manuelTiles ? "drawn" : Fixed(record.sizeX) + "×" + std::to_string(record.sizeY);
    // Fixed prints one decimal, so a whole width reads "4.0×5". Erasing two characters at the
    // match removes just ".0" and keeps the sign, giving "4×5"; a width of 4.5 is left as it is.
    if (shape.find(".0×") != std::string::npos) shape.erase(shape.find(".0×"), 2);
    size_t stacks = 0, tiles = 0;
    for (const HexTileBaseData& base : *record.tileBases) {
        // Empty bases hold no stack, so they count as cells but not as stacks.
        stacks += base.tileColors.empty() ? 0 : 1;
        tiles += base.tileColors.size();
    }
    return shape + ", " + std::to_string(cells) + " cells, " + std::to_string(stacks) +
           " stacks of " + std::to_string(tiles) + " tiles";
}

std::string CurvePoint::Colours() const {
    if (!record.useCustomColors) return std::to_string(PaletteSize) + " (all)";
    // The set drops repeats, so a colour list of 1, 1, 3 counts as 2 colours. The additional
    // colours are not in this count; each is appended as its own "+1 after N moves".
    std::set<int> colours(record.colorList->begin(), record.colorList->end());
    std::string text = std::to_string(colours.size());
    for (const LevelAdditionalColorData& extra : *record.additionalColorList)
        text += ", +1 after " + std::to_string(extra.openMoveCount) + " moves";
    return text;
}

// Writes the tasks first and then the mechanics, for example "50 any + 10 butterfly, butterflies".
// A mechanic counts as present if its colour code lies on the starting board, if its frequency is
// above zero, or if a task asks for it, because each of these alone puts it into the level.
std::string CurvePoint::Mechanics() const {
    std::vector<std::string> parts;
    if (HasTile(record, ButterflyColor) || record.butterflyFrequency > 0 ||
        HasTask(record, ButterflyColor))
        parts.push_back("butterflies");
    if (HasTile(record, ImmovableBallColor) || record.ballFrequency > 0 ||
        HasTask(record, ImmovableBallColor))
        parts.push_back("balls");
    if (!record.additionalColorList->empty()) parts.push_back("late colour");
    std::string tasks;
    for (const LevelTaskData& task : *record.tasks) {
        std::string what = task.colorIndex == AnyColor         ? "any"
                           : task.colorIndex == ButterflyColor ? "butterfly"
                           : task.colorIndex == ImmovableBallColor
                               ? "ball"
                               : "colour " + std::to_string(task.colorIndex);
        tasks += (tasks.empty() ? "" : " + ") + std::to_string(task.targetCount) + " " + what;
    }
    // An automatic task replaces the listed tasks in the text, so whatever the loop gathered is
    // thrown away here.
    if (record.autoTask) tasks = "100 any (auto)";
    std::string text = tasks;
    for (const std::string& part : parts) text += ", " + part;
    return text;
}

// Zero or less means no limit, and with neither limit the text is "-". The time is multiplied by
// 60 and rounded to give seconds: 30 moves and a time of 1.5 give "30 moves, 90 s".
std::string CurvePoint::Limits() const {
    std::string text;
    if (record.moveCount > 0) text = std::to_string(record.moveCount) + " moves";
    if (record.time > 0)
        text += (text.empty() ? "" : ", ") +
                std::to_string(static_cast<int>(record.time * 60 + 0.5f)) + " s";
    return text.empty() ? "-" : text;
}

// Merges the reports of different bots on the same level into one point. Fetching a regular
// level's record loads the game scene and rewrites the stored level counter, so a caller that
// needs its own counter must set it again afterwards. An engine::InputError from
// RegularLevelRecord passes through.
std::vector<CurvePoint> CurveOf(const std::vector<LevelReport>& reports,
                                const CurveTargets& targets) {
    std::map<std::pair<bool, int>, CurvePoint> byLevel;
    for (const LevelReport& report : reports) {
        CurvePoint& point = byLevel[{report.boss, report.level}];
        // The map has just created the point if it holds no report yet. Number, record and target
        // are filled only then, so the costly record lookup runs once per level however many bots
        // played it.
        if (point.reports.empty()) {
            point.number = report.level;
            point.boss = report.boss;
            point.record =
                report.boss ? BossLevelRecord(report.level) : RegularLevelRecord(report.level);
            const auto& list = report.boss ? targets.bosses : targets.levels;
            if (auto found = list.find(report.level); found != list.end())
                point.target = found->second;
        }
        // A second report by the same bot on the same level replaces the first one.
        point.reports[report.bot] = report;
    }
    std::vector<CurvePoint> points;
    for (auto& [key, point] : byLevel) points.push_back(std::move(point));
    // The map's key puts all regular levels before all bosses, since false sorts before true.
    // Sorting by position weaves the bosses in: level 19 is at 19, boss 2 at 19.5 and level 20 at
    // 20.
    std::stable_sort(points.begin(), points.end(), [](const CurvePoint& a, const CurvePoint& b) {
        return PlayPosition(a) < PlayPosition(b);
    });
    return points;
}

namespace {

// Maps levels and values to picture coordinates. The margins leave a plotting area of 1250 by 470
// units, with y growing downwards as in SVG. The owner must set first, last and maxMoves before
// mapping, or the defaults stretch the axes wrongly.
struct Plot {
    static constexpr double Width = 1400, Height = 640;
    static constexpr double Left = 70, Right = 80, Top = 90, Bottom = 80;
    double first = 1, last = 1, maxMoves = 10;

    double X(double position) const {
        // With a single level last equals first; the lower bound of 1 avoids a division by zero
        // and puts that level at the left edge.
        double span = std::max(last - first, 1.0);
        return Left + (position - first) / span * (Width - Left - Right);
    }
    // 100 percent lies at the top edge, y = 90, and 0 percent at y = 560; 50 percent gives 90 +
    // 0.5 * 470 = 325.
    double Y(double percent) const { return Top + (100 - percent) / 100 * (Height - Top - Bottom); }
    // Moves share the percent scale, with maxMoves standing for 100: if maxMoves is 40, then 20
    // moves are drawn at the height of 50 percent.
    double MovesY(double moves) const { return Y(moves / maxMoves * 100); }
};

const char* BotColour(BotKind bot) {
    return bot == BotKind::Greedy ? "#1b7f3b" : "#d9731a";
}

// One translucent box per level, from target - band to target + band.
std::string BandBoxes(const Plot& plot, const std::vector<CurvePoint>& points, BotKind bot,
                      int band) {
    // A box takes 80 percent of the distance between two levels, which leaves gaps between
    // neighbours. On long curves it never gets thinner than 4 units.
    const double width = std::max(4.0, (plot.X(plot.first + 1) - plot.X(plot.first)) * 0.8);
    std::string boxes;
    for (const CurvePoint& point : points) {
        if (!point.target) continue;
        int target = bot == BotKind::Greedy ? point.target->greedy : point.target->random;
        double x = plot.X(PlayPosition(point));
        // The band is cut off at the axis ends: a target of 95 with a band of 10 is drawn from 85
        // to 100, not beyond the plot.
        double top = plot.Y(std::min(100, target + band));
        double bottom = plot.Y(std::max(0, target - band));
        boxes += "<rect x=\"" + Fixed(x - width / 2) + "\" y=\"" + Fixed(top) + "\" width=\"" +
                 Fixed(width) + "\" height=\"" + Fixed(bottom - top) + "\" fill=\"" +
                 BotColour(bot) + "\" fill-opacity=\"0.18\"/>\n";
    }
    return boxes;
}

// Builds the path and the markers in one pass and returns the markers after the path, so they are
// painted over the line. Bosses get a square turned by 45 degrees, regular levels a circle.
std::string RateLine(const Plot& plot, const std::vector<CurvePoint>& points, BotKind bot) {
    std::string line, dots;
    for (const CurvePoint& point : points) {
        auto found = point.reports.find(bot);
        // A level this bot did not play is skipped without breaking the path, so the line runs
        // straight from the level before to the level after.
        if (found == point.reports.end()) continue;
        double x = plot.X(PlayPosition(point)), y = plot.Y(found->second.WinRate() * 100);
        line += (line.empty() ? "M" : " L") + Fixed(x) + "," + Fixed(y);
        if (point.boss)
            dots += "<rect x=\"" + Fixed(x - 6) + "\" y=\"" + Fixed(y - 6) +
                    "\" width=\"12\" height=\"12\" transform=\"rotate(45 " + Fixed(x) + " " +
                    Fixed(y) + ")\" fill=\"" + BotColour(bot) + "\"/>\n";
        else
            dots += "<circle cx=\"" + Fixed(x) + "\" cy=\"" + Fixed(y) + "\" r=\"3.5\" fill=\"" +
                    BotColour(bot) + "\"/>\n";
    }
    // A bot without any report yields nothing, because a path with empty data would draw nothing
    // useful.
    if (line.empty()) return {};
    return "<path d=\"" + line + "\" fill=\"none\" stroke=\"" + BotColour(bot) +
           "\" stroke-width=\"2.5\"/>\n" + dots;
}

// The text goes into the markup unescaped, so callers must not pass characters such as "<" or "&".
// The y value is the baseline, which is why axis labels add about 5 to sit centred on their grid
// line.
std::string Text(double x, double y, const std::string& text, const char* anchor = "middle",
                 int size = 14, const char* colour = "#333") {
    return "<text x=\"" + Fixed(x) + "\" y=\"" + Fixed(y) + "\" font-size=\"" +
           std::to_string(size) + "\" text-anchor=\"" + anchor + "\" fill=\"" + colour + "\">" +
           text + "</text>\n";
}

}  // namespace

// SVG paints in document order, so the order of the writes below is the layering: grid, median
// bars, boss lines, target bands and then the rate lines on top. An empty list still gives a valid
// picture with axes and legend.
std::string CurveSvg(const std::vector<CurvePoint>& points, int band) {
    Plot plot;
    if (!points.empty()) {
        plot.first = PlayPosition(points.front());
        plot.last = PlayPosition(points.back());
    }
    // The right axis has to fit the highest median of any bot. A report without a median is passed
    // over, and the scale never falls below Plot's starting 10.
    for (const CurvePoint& point : points)
        for (const auto& [bot, report] : point.reports)
            if (auto median = report.MovesToWinPercentile(50))
                plot.maxMoves = std::max(plot.maxMoves, static_cast<double>(*median));
    // Rounding up to a full ten leaves the axis ending on a round number: 37 becomes 40, and the
    // five labels read 0, 10, 20, 30 and 40.
    plot.maxMoves = std::ceil(plot.maxMoves / 10) * 10;

    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << plot.Width << "\" height=\""
        << plot.Height << "\" viewBox=\"0 0 " << plot.Width << " " << plot.Height
        << "\" font-family=\"sans-serif\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    svg << Text(plot.Width / 2, 28,
                "Win rate per level (target bands ±" + std::to_string(band) +
                    " points) and median moves to win",
                "middle", 20, "#111");
    // Grid and the win-rate axis on the left.
    for (int percent = 0; percent <= 100; percent += 20) {
        double y = plot.Y(percent);
        svg << "<line x1=\"" << plot.Left << "\" x2=\"" << plot.Width - plot.Right << "\" y1=\""
            << Fixed(y) << "\" y2=\"" << Fixed(y) << "\" stroke=\"#ddd\"/>\n"
            << Text(plot.Left - 8, y + 5, std::to_string(percent) + "%", "end");
    }
    // The median moves: grey bars on their own axis on the right.
    for (int step = 0; step <= 4; ++step) {
        double moves = plot.maxMoves * step / 4;
        svg << Text(plot.Width - plot.Right + 8, plot.MovesY(moves) + 5,
                    std::to_string(static_cast<int>(moves)), "start", 14, "#777");
    }
    svg << Text(plot.Width - plot.Right + 8, plot.Top - 16, "moves", "start", 14, "#777");
    for (const CurvePoint& point : points) {
        auto greedy = point.reports.find(BotKind::Greedy);
        // Greedy's median is preferred, and the first report at hand is used otherwise. Taking
        // begin() needs a point with at least one report, which CurveOf ensures.
        const LevelReport* report =
            greedy != point.reports.end() ? &greedy->second : &point.reports.begin()->second;
        auto median = report->MovesToWinPercentile(50);
        if (!median) continue;
        double x = plot.X(PlayPosition(point)), y = plot.MovesY(*median);
        // The bar hangs from its top y down to the zero line, so its height is the difference
        // between the two.
        svg << "<rect x=\"" << Fixed(x - 4) << "\" y=\"" << Fixed(y) << "\" width=\"8\" height=\""
            << Fixed(plot.Y(0) - y) << "\" fill=\"#999\" fill-opacity=\"0.35\"/>\n";
    }
    // Boss levels: a dashed red line and their label.
    for (const CurvePoint& point : points) {
        double x = plot.X(PlayPosition(point));
        if (point.boss) {
            // Boss labels sit 18 units lower than regular ones, because a boss is only half a
            // level away from its neighbour and the texts would overlap on one line.
            svg << "<line x1=\"" << Fixed(x) << "\" x2=\"" << Fixed(x) << "\" y1=\"" << plot.Top
                << "\" y2=\"" << Fixed(plot.Y(0))
                << "\" stroke=\"#c62828\" stroke-dasharray=\"5,4\"/>\n"
                << Text(x, plot.Y(0) + 38, point.Label(), "middle", 14, "#c62828");
        } else if (point.number % 5 == 0 || point.number == 1) {
            svg << Text(x, plot.Y(0) + 20, point.Label());
        }
    }
    svg << Text(plot.Width / 2, plot.Height - 12, "level, in the order a player meets them");
    // The bands of both bots come before both lines, so no band covers a line. Within each pass
    // greedy comes last and lies on top.
    for (BotKind bot : {BotKind::Random, BotKind::Greedy})
        svg << BandBoxes(plot, points, bot, band);
    for (BotKind bot : {BotKind::Random, BotKind::Greedy}) svg << RateLine(plot, points, bot);
    // Legend.
    double lx = plot.Left + 10, ly = 58;
    for (BotKind bot : {BotKind::Greedy, BotKind::Random}) {
        svg << "<rect x=\"" << lx << "\" y=\"" << ly - 10 << "\" width=\"24\" height=\"12\" fill=\""
            << BotColour(bot) << "\"/>\n"
            << Text(lx + 30, ly, std::string(BotKindName(bot)) + " bot (band: target)", "start");
        lx += 230;
    }
    svg << "<rect x=\"" << lx << "\" y=\"" << ly - 10
        << "\" width=\"12\" height=\"12\" fill=\"#999\" fill-opacity=\"0.5\"/>\n"
        << Text(lx + 18, ly, "median moves to win (greedy)", "start");
    lx += 250;
    svg << "<line x1=\"" << lx << "\" x2=\"" << lx + 24 << "\" y1=\"" << ly - 4 << "\" y2=\""
        << ly - 4 << "\" stroke=\"#c62828\" stroke-dasharray=\"5,4\"/>\n"
        << Text(lx + 30, ly, "boss level (diamond)", "start");
    svg << "</svg>\n";
    return svg.str();
}

// Writes one row per point in the order given, without sorting. The band is used only to mark
// measured rates that miss their target.
std::string CurveMarkdown(const std::vector<CurvePoint>& points, int band) {
    std::ostringstream md;
    md << "| Level | Board | Colours | Tasks and mechanics | Limits | Greedy target | Greedy "
          "measured | Random target | Random measured | Median moves |\n"
       << "|---|---|---|---|---|---|---|---|---|---|\n";
    for (const CurvePoint& point : points) {
        auto measured = [&](BotKind bot) -> std::string {
            auto found = point.reports.find(bot);
            if (found == point.reports.end()) return "-";
            std::string text = Percent(found->second.WinRate());
            // Targets are 0 to 100, so -1 can stand for "no target" and the check below then never
            // marks the rate.
            int target = !point.target            ? -1
                         : bot == BotKind::Greedy ? point.target->greedy
                                                  : point.target->random;
            // The comparison uses the same rounding as the printed figure, so the mark agrees with
            // what the reader sees. With target 60 and band 10, a rate of 70.4 percent prints as
            // 70 and passes, while 71 gets "(off)".
            int rate = static_cast<int>(found->second.WinRate() * 100 + 0.5);
            if (target >= 0 && std::abs(rate - target) > band) text += " (off)";
            return text;
        };
        auto target = [&](BotKind bot) -> std::string {
            if (!point.target) return "-";
            return std::to_string(bot == BotKind::Greedy ? point.target->greedy
                                                         : point.target->random);
        };
        // Unlike the picture, the table does not fall back to another bot: without a greedy report
        // or a median the cell stays "-".
        std::string median = "-";
        auto greedy = point.reports.find(BotKind::Greedy);
        if (greedy != point.reports.end())
            if (auto value = greedy->second.MovesToWinPercentile(50))
                median = std::to_string(*value);
        md << "| " << (point.boss ? "**" + point.Label() + "**" : point.Label()) << " | "
           << point.Board() << " | " << point.Colours() << " | " << point.Mechanics() << " | "
           << point.Limits() << " | " << target(BotKind::Greedy) << " | "
           << measured(BotKind::Greedy) << " | " << target(BotKind::Random) << " | "
           << measured(BotKind::Random) << " | " << median << " |\n";
    }
    return md.str();
}

}  // namespace game
