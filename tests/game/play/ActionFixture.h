#pragma once
// The game scene on a one-row board of the test's own for the board controller: announced
// stacks chosen by the test, remote values set by it, the controller's events written to a log,
// and the player action run on the frame clock.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Sdk.h"
#include "game/play/HexTileBoardController.h"
#include "game/spawn/HexTileManager.h"
#include "tests/game/play/PlayFixture.h"

namespace play_testing {

// Remote values by key, as the designers' file would give them.
class TestRemote final : public engine::RemoteConfigSource {
public:
    std::map<std::string, std::string> texts;
    std::map<std::string, int> ints;
    std::map<std::string, float> floats;
    std::optional<std::string> GetString(const std::string& key) override {
        return Find(texts, key);
    }
    std::optional<int> GetInt(const std::string& key) override { return Find(ints, key); }
    std::optional<float> GetFloat(const std::string& key) override { return Find(floats, key); }

private:
    template <class T>
    static std::optional<T> Find(const std::map<std::string, T>& values, const std::string& key) {
        auto it = values.find(key);
        return it == values.end() ? std::nullopt : std::optional(it->second);
    }
};

class ActionFixture : public testing_support::PlayFixture {
protected:
    using Stacks = std::vector<std::vector<int>>;

    ActionFixture() {
        auto source = std::make_unique<TestRemote>();
        remote = source.get();
        engine::Sdk::SetRemoteConfig(std::move(source));
    }
    ~ActionFixture() override {
        engine::SceneManager::Unload();
        engine::Sdk::SetRemoteConfig(nullptr);
    }

    // Starts a one-row level: cell x holds stacks[x], bottom first, with `tasks`. The tile
    // manager's first batch is replaced by `announced` on cell `x` (nothing when it has no
    // colours); the batches after it open `later` one by one, then nothing.
    void PlayRow(const Stacks& stacks, std::vector<int> announced = {}, int x = 0,
                 std::vector<game::HexTileBaseData> later = {}) {
        StartRow(stacks);
        for (game::HexTileBase* cell : Grid().TileBaseList())
            if (cell->IsPreviewing()) cell->CloseNextPreview();
        if (!announced.empty()) Manager().AppendSpawnData({{x, 0, 0}, announced});
        for (game::HexTileBaseData& entry : later) Manager().AppendSpawnData(entry);
        Manager().AppendSpawnData({});  // stops every batch from here on
        Manager().HandleNewPreviews();
    }
    // The same level with the tile manager's own first batch left as it is.
    void StartRow(const Stacks& stacks) {
        game::LevelData level = RowLevel(stacks);
        *level.tasks = tasks;
        engine::CurrentPrefs().SetInt("trackable-base-keyLevelItemPlayerInventory", 5);
        Play(level);
        RecordEvents();
    }

    game::HexTileBoardController& Controller() { return Service<game::HexTileBoardController>(); }
    game::HexTileManager& Manager() { return Service<game::HexTileManager>(); }
    game::GridService& Grid() { return Service<game::GridService>(); }
    int X(const game::HexTileBase* cell) { return cell->Cell()->Index().x; }
    std::vector<int> Stack(int x) {
        std::vector<int> colors;
        for (game::HexTile* tile : Cell(x).HoldingTiles()) colors.push_back(tile->ColorIndex());
        return colors;
    }
    Stacks Board() {
        Stacks stacks;
        for (int x = 0; x < static_cast<int>(Grid().TileBaseList().size()); ++x)
            stacks.push_back(Stack(x));
        return stacks;
    }
    void AddTiles(int x, std::vector<int> colors) {
        for (int color : colors) Manager().SpawnTileOnTileBase(color, Cell(x));
    }

    // A drop on cell x, as the drag controller reports it.
    void Drop(int x) { Controller().OnTilesPlaced({&Cell(x)}); }
    // Steps frames until the running action has ended; false if it runs past `maxSeconds`.
    bool FinishAction(double maxSeconds = 30) {
        return engine.RunUntil([this] { return !Controller().IsPlaying(); },
                               static_cast<int>(maxSeconds * 60));
    }

    void RecordEvents() {
        auto& c = Controller();
        c.OnPlayerActionStarted.Add([this] { log.push_back("started"); });
        c.OnPlayerActionEnded.Add([this] { log.push_back("ended"); });
        c.OnClaim.Add([this](int color, int count) {
            log.push_back("claim " + std::to_string(color) + " x" + std::to_string(count));
        });
        c.OnClaimAnimComplete.Add([this](game::HexTileBase* cell, int color, int count) {
            log.push_back("claimed " + std::to_string(color) + " x" + std::to_string(count) +
                          " at " + std::to_string(X(cell)));
        });
    }
    // Logs "left x" each time a tile leaves cell x's stack.
    void LogLeaving(int x) {
        Cell(x).OnTileRemoved.Add(
            [this, x](game::HexTile*) { log.push_back("left " + std::to_string(x)); });
    }

    TestRemote* remote = nullptr;
    std::vector<game::LevelTaskData> tasks{{-1, 10000}};  // the level's; never all done
    std::vector<std::string> log;
};

}  // namespace play_testing
