// Progress survives a killed process. A child plays the game scene on a real SQLite file through
// the real input path: drops by the scripted pointer, crushes, wins and their claims, a level
// after another. It is killed with SIGKILL at random moments, many of them inside the writes
// that must land together (the win, a coin change: a crush's price, a claim, a quest prize; the
// child lingers there a few milliseconds so that a kill can find them open). After every kill
// the store is checked as the next start would find it:
// - the database passes its integrity check;
// - the level counter never goes backwards, nor below a win the child saw stored;
// - the save and its move count are both there or both gone, and the save reads as a level;
// - a save is always of the level at the counter: a won level is never played again as the
//   next one;
// - a crush's price is paid exactly when the stored board has lost the stack.
// HIVESTACK_KILLS sets the number of kills (300 by default), spread over four players.
#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/storage/SqlitePrefs.h"
#include "engine/ui/EventSystem.h"
#include "game/app/BaseGameManager.h"
#include "game/board/GridService.h"
#include "game/board/HexTile.h"
#include "game/board/HexTileBase.h"
#include "game/boosters/BoosterService.h"
#include "game/boosters/CrushBoosterHandler.h"
#include "game/level/LevelData.h"
#include "game/level/PlayerInventory.h"
#include "game/level/SaveLoadService.h"
#include "game/sim/Bots.h"
#include "game/sim/ScriptedPlayer.h"
#include "game/ui/UIService.h"
#include "game/ui/WinPanel.h"
#include "support/ChildProcess.h"
#include "support/GameFixture.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr const char* ChildVariable = "HIVESTACK_KILL_CHILD";
constexpr const char* LevelKey = "trackable-base-keyLevelItemPlayerInventory";
constexpr const char* CoinKey = "trackable-base-keyCoinItemPlayerInventory";
constexpr const char* TokenKey = "trackable-base-keyInventoryItemcrush_booster";
constexpr const char* UnlockKey = "trackable-base-keyInventoryItemcrush_booster_unlock";
constexpr int Players = 4;
constexpr int FirstLevelIndex = 5;  // the crush booster is unlocked from here on

int TileCount(const game::LevelData& level) {
    int tiles = 0;
    for (const auto& base : *level.tileBases) tiles += static_cast<int>(base.tileColors.size());
    return tiles;
}

// ---- the child: plays until it is killed ------------------------------------------------------

class Player : public testing_support::GameFixture {
protected:
    void Log(const std::string& line) {
        const std::string text = line + "\n";
        if (write(_log, text.data(), text.size()) < 0) std::abort();
    }
    // A few milliseconds inside a write that must land whole, so that a kill can find it open.
    void Linger(const char* what) {
        Log(what);
        std::this_thread::sleep_for(std::chrono::microseconds(_random() % 15000));
    }
    template <class T>
    T& Service() {
        return *Container().Resolve<T>();
    }
    int StoredSaveTiles() {
        const std::string text = engine::CurrentPrefs().GetString(game::SaveLoadService::SaveHash);
        if (text.empty()) return -1;
        return TileCount(game::LevelData::FromJson(text));
    }

    // A tap where it reaches a stack and no element of the interface (a tap on the interface
    // in crush mode is a fault of its own, mended elsewhere); none when no stack is clear.
    std::optional<engine::Vec2> CrushTarget() {
        std::vector<engine::Vec2> points;
        for (game::HexTileBase* cell : Service<game::GridService>().TileBaseList()) {
            if (cell->IsEmpty()) continue;
            const engine::Vec2 at(engine::Camera::Main()->WorldToScreenPoint(
                cell->TopTile()->tileCollider->transform().Position()));
            if (!engine::EventSystem::IsPointerOverUI(at)) points.push_back(at);
        }
        if (points.empty()) return std::nullopt;
        return points[_random() % points.size()];
    }

    // Crushes a stack with the booster; false when the scene was loaded again meanwhile.
    bool Crush() {
        game::CrushBoosterHandler* crush = Service<game::BoosterService>().CrushBooster();
        if (!crush || !crush->boosterButton || !crush->boosterButton->Interactable()) return true;
        const int loads = engine::SceneManager::LoadCount();
        // The last drop's save may still be on its way to the file; the board noted is the one
        // stored.
        engine::CurrentPrefs().WaitForWrites();
        Log("crush " + std::to_string(engine::CurrentPrefs().GetInt(CoinKey)) + " " +
            std::to_string(crush->TokenCount()) + " " + std::to_string(StoredSaveTiles()));
        crush->boosterButton->Click();
        engine.RunFrames(2);
        if (const auto at = CrushTarget()) {
            engine.Script()->Press(*at);
            engine.RunFrame();
            engine.Script()->Release(*at);
            engine.RunFrame();
        }
        if (engine::SceneManager::LoadCount() != loads) {
            Log("reloaded");
            return false;
        }
        if (crush->IsOn()) crush->EndCrushBooster();  // the press found no stack
        engine.RunFrames(150);                        // the smash and the info panel's fade
        Log("crushed");
        return true;
    }

    // Waits for the win panel's button, presses it and runs until the next scene is loaded.
    void Claim() {
        game::WinPanel& panel = *Service<game::UIService>().winPanel;
        game::BossWinPanel& boss = *panel.bossWinPanel;
        const int loads = engine::SceneManager::LoadCount();
        engine::Button* button = nullptr;
        engine.RunUntil(
            [&] {
                for (engine::Button* b :
                     {panel.claimButton, panel.nextLevelButton, boss.claimButton})
                    if (b->gameObject().ActiveInHierarchy() && b->Interactable()) button = b;
                return button != nullptr;
            },
            900);
        Log("claim");
        if (button)
            button->Click();
        else
            game::BaseGameManager::ReloadScene();
        engine.RunUntil([&] { return engine::SceneManager::LoadCount() != loads; }, 600);
        if (engine::SceneManager::LoadCount() == loads) game::BaseGameManager::ReloadScene();
        engine.RunFrames(2);
    }

    void PlayLevel() {
        auto level = Service<game::GameManager>().CurrentLevel();
        Log("start " + std::to_string(engine::CurrentPrefs().GetInt(LevelKey)) + " " +
            std::to_string(level ? level->Seed() : 0));
        Service<game::GameManager>().onGameWon.Add([this] { Linger("in-win"); });
        // A level can also end while a crush plays out (its timer runs out): its save goes.
        Service<game::GameManager>().onGameFail.Add([this] { Log("failed"); });
        Service<game::PlayerInventory>().GetItem<game::CoinItem>().OnChange.Add(
            [this](int) { Linger("in-coins"); });
        game::ScriptedPlayer player;
        auto bot = game::MakeBot(game::BotKind::Greedy, static_cast<int>(_random() % 1000));
        for (int moves = 0; player.GetOutcome() == game::Outcome::Running && moves < 200; ++moves) {
            if (_random() % 4 == 0 && !Crush()) return;
            const auto legal = game::LegalMoves(player.Grid());
            if (legal.empty() || !player.CheckMove(legal.front()).empty()) {
                engine.RunFrames(10);
                continue;
            }
            Log("drop");
            const int loads = engine::SceneManager::LoadCount();
            player.Play(bot->Choose(player.Grid(), legal));
            if (engine::SceneManager::LoadCount() != loads) {
                Log("reloaded");
                return;
            }
            Log("dropped");
        }
        if (player.GetOutcome() == game::Outcome::Won) {
            Log("won " + std::to_string(engine::CurrentPrefs().GetInt(LevelKey)));
            Claim();
        } else {
            game::BaseGameManager::ReloadScene();
            engine.RunFrames(2);
        }
    }

    void RunChild(const std::filesystem::path& folder) {
        _random.seed(static_cast<unsigned>(getpid()) * 7919u +
                     static_cast<unsigned>(Clock::now().time_since_epoch().count()));
        _log = open((folder / "log").c_str(), O_WRONLY | O_APPEND | O_CREAT, 0644);
        ASSERT_GE(_log, 0);
        engine::SetCurrentPrefs(
            std::make_unique<engine::SqlitePrefs>(folder / "prefs.sqlite3", std::cerr));
        engine::Prefs& prefs = engine::CurrentPrefs();
        if (!prefs.HasKey(LevelKey)) {
            prefs.Batch([](engine::Prefs& p) {
                p.SetInt(LevelKey, FirstLevelIndex);
                p.SetInt(CoinKey, 400);
                p.SetInt(UnlockKey, 1);
            });
        }
        Log("ready");
        StartGame();
        engine.RunFrames(2);
        // The parent ends the child; this is only against a parent that died first.
        for (const auto end = Clock::now() + 120s; Clock::now() < end;) PlayLevel();
        std::_Exit(0);
    }

    std::minstd_rand _random;
    int _log = -1;
};

// ---- the parent: kills and checks --------------------------------------------------------------

// The stored preferences as the next start reads them, or why they cannot be read.
struct Store {
    std::string problem;
    std::map<std::string, int> ints;
    std::map<std::string, std::string> texts;
    bool Has(const std::string& key) const { return ints.count(key) || texts.count(key); }
    int Int(const std::string& key, int otherwise) const {
        auto it = ints.find(key);
        return it == ints.end() ? otherwise : it->second;
    }
};

Store ReadStore(const std::filesystem::path& file) {
    Store store;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        store.problem = std::string("cannot open: ") + sqlite3_errmsg(db);
        sqlite3_close(db);
        return store;
    }
    sqlite3_busy_timeout(db, 2000);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr);
    const bool ok =
        statement && sqlite3_step(statement) == SQLITE_ROW &&
        std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))) == "ok";
    sqlite3_finalize(statement);
    if (!ok) store.problem = "the integrity check fails";
    statement = nullptr;
    if (ok && sqlite3_prepare_v2(db, "SELECT key, kind, int_value, text_value FROM prefs", -1,
                                 &statement, nullptr) == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            const std::string key =
                reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            if (sqlite3_column_type(statement, 3) == SQLITE_TEXT)
                store.texts[key] = reinterpret_cast<const char*>(sqlite3_column_text(statement, 3));
            else
                store.ints[key] = sqlite3_column_int(statement, 2);
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return store;
}

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// One player's history across its kills.
class Lane {
public:
    Lane(std::filesystem::path folder, unsigned seed) : _folder(std::move(folder)), _random(seed) {
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
    }

    // Starts the child, kills it at a random moment and checks the store; the problems found.
    std::vector<std::string> KillOnce() {
        const size_t logStart = LogSize();
        const pid_t child = testing_support::SpawnThisTest(ChildVariable, _folder.string());
        if (child < 0) return {"cannot start the child"};
        static const char* markers[] = {"in-win", "in-coins", "crush", "drop", "claim", "dropped"};
        const int mode = static_cast<int>(_random() % 8);
        const auto deadline = Clock::now() + 8s;
        if (mode < 6) {
            // Just after a marker: inside the write it announces, or a little later.
            while (Clock::now() < deadline && !LogHasSince(logStart, markers[mode]))
                std::this_thread::sleep_for(500us);
            std::this_thread::sleep_for(std::chrono::microseconds(_random() % 20000));
        } else {
            while (Clock::now() < deadline && !LogHasSince(logStart, "start"))
                std::this_thread::sleep_for(1ms);
            std::this_thread::sleep_for(std::chrono::milliseconds(_random() % 1500));
        }
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ++kills;
        if (mode < 6 && LogHasSince(logStart, markers[mode])) ++aimed[markers[mode]];
        return Check(LinesSince(logStart));
    }

    int kills = 0;
    std::map<std::string, int> aimed;  // kills that came after their marker, by marker

private:
    size_t LogSize() const {
        std::error_code error;
        const auto size = std::filesystem::file_size(_folder / "log", error);
        return error ? 0 : size;
    }
    std::string LogSince(size_t start) const {
        std::ifstream in(_folder / "log", std::ios::binary);
        in.seekg(static_cast<std::streamoff>(start));
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool LogHasSince(size_t start, const std::string& marker) const {
        const std::string text = "\n" + LogSince(start);
        return text.find("\n" + marker + " ") != std::string::npos ||
               text.find("\n" + marker + "\n") != std::string::npos;
    }
    std::vector<std::string> LinesSince(size_t start) const {
        std::vector<std::string> lines;
        std::istringstream in(LogSince(start));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        if (!lines.empty() && LogSince(start).back() != '\n') lines.pop_back();  // cut by the kill
        return lines;
    }

    std::vector<std::string> Check(const std::vector<std::string>& lines) {
        std::vector<std::string> problems;
        const Store store = ReadStore(_folder / "prefs.sqlite3");
        if (!store.problem.empty()) return {store.problem};
        if (!store.Has(LevelKey)) return {};  // killed before the first write

        // What the child saw happen, in order.
        std::vector<std::string> crush;  // the last crush not followed by a drop
        for (const std::string& line : lines) {
            const auto words = Words(line);
            if (words.empty()) continue;
            if (words[0] == "start" && words.size() == 3)
                _levelOfSeed[words[2]] = std::stoi(words[1]);
            if (words[0] == "won" && words.size() == 2) _wonCounter = std::stoi(words[1]);
            if (words[0] == "crush" && words.size() == 4) crush = words;
            if (words[0] == "drop" || words[0] == "start" || words[0] == "failed" ||
                words[0] == "in-win" || words[0] == "reloaded")
                crush.clear();
        }

        const int counter = store.Int(LevelKey, 0);
        if (counter < _counter)
            problems.push_back("the level counter went back from " + std::to_string(_counter) +
                               " to " + std::to_string(counter));
        if (counter < _wonCounter)
            problems.push_back("a stored win to " + std::to_string(_wonCounter) +
                               " was lost: the counter is " + std::to_string(counter));
        _counter = std::max(_counter, counter);

        const bool hasSave = store.texts.count(game::SaveLoadService::SaveHash) > 0;
        const bool hasMoves = store.Has(game::SaveLoadService::SaveMoveCountHash);
        if (hasSave != hasMoves)
            problems.push_back(hasSave ? "a save without its move count"
                                       : "a move count without its save");
        int saveTiles = -1;
        if (hasSave) {
            try {
                const auto level =
                    game::LevelData::FromJson(store.texts.at(game::SaveLoadService::SaveHash));
                saveTiles = TileCount(level);
                auto of = _levelOfSeed.find(std::to_string(level.seed));
                if (of != _levelOfSeed.end() && of->second != counter)
                    problems.push_back("the save of the level at counter " +
                                       std::to_string(of->second) + " would be played at counter " +
                                       std::to_string(counter));
            } catch (const std::exception& e) {
                problems.push_back(std::string("the save does not read: ") + e.what());
            }
            if (store.Int(game::SaveLoadService::SaveMoveCountHash, 0) < 0)
                problems.push_back("a negative stored move count");
        }

        if (!crush.empty()) {
            const bool paid = store.Int(CoinKey, 0) < std::stoi(crush[1]) ||
                              store.Int(TokenKey, 1) < std::stoi(crush[2]);
            const int before = std::stoi(crush[3]);
            if (paid && (!hasSave || (before >= 0 && saveTiles >= before)))
                problems.push_back("a crush was paid but the stored board still has the stack");
            if (!paid && before >= 0 && hasSave && saveTiles < before)
                problems.push_back("the stored board lost the crushed stack but nothing was paid");
        }
        // With what the child did last, for the report.
        std::string last;
        for (size_t i = lines.size() > 8 ? lines.size() - 8 : 0; i < lines.size(); ++i)
            last += (last.empty() ? "" : " | ") + lines[i];
        for (auto& problem : problems)
            problem = _folder.filename().string() + ": " + problem + " (coins " +
                      std::to_string(store.Int(CoinKey, 0)) + ", tokens " +
                      std::to_string(store.Int(TokenKey, 1)) + ", stored tiles " +
                      std::to_string(saveTiles) + "; last: " + last + ")";
        return problems;
    }

    std::filesystem::path _folder;
    std::minstd_rand _random;
    std::map<std::string, int> _levelOfSeed;  // by the seed a level started with
    int _counter = 0, _wonCounter = 0;
};

TEST_F(Player, KilledAtRandomMomentsTheStoreNeverLosesOrTearsProgress) {
    if (const char* folder = std::getenv(ChildVariable)) {
        RunChild(folder);
        return;
    }
    const char* asked = std::getenv("HIVESTACK_KILLS");
    const int kills = asked ? std::max(1, std::atoi(asked)) : 300;
    const auto root = std::filesystem::temp_directory_path() /
                      ("hivestack-kill-test-" + std::to_string(getpid()));
    std::vector<Lane> lanes;
    for (int i = 0; i < Players; ++i)
        lanes.emplace_back(root / ("player" + std::to_string(i)), 1000u + static_cast<unsigned>(i));

    std::mutex guard;
    std::vector<std::string> problems;
    std::vector<std::thread> threads;
    for (int i = 0; i < Players; ++i)
        threads.emplace_back([&, i] {
            for (int k = i; k < kills; k += Players)
                for (const std::string& problem : lanes[i].KillOnce()) {
                    std::lock_guard lock(guard);
                    problems.push_back(problem);
                }
        });
    for (auto& thread : threads) thread.join();

    int done = 0;
    std::map<std::string, int> aimed;
    for (const Lane& lane : lanes) {
        done += lane.kills;
        for (const auto& [marker, count] : lane.aimed) aimed[marker] += count;
    }
    std::ostringstream summary;
    summary << done << " kills, " << problems.size() << " losses; kills just after";
    for (const auto& [marker, count] : aimed) summary << " " << marker << ": " << count;
    std::cout << summary.str() << "\n";
    EXPECT_EQ(done, kills);
    EXPECT_TRUE(problems.empty()) << summary.str() << "\n"
                                  << [&] {
                                         std::string all;
                                         for (const auto& p : problems) all += p + "\n";
                                         return all;
                                     }();
    if (problems.empty()) std::filesystem::remove_all(root);
}

}  // namespace
