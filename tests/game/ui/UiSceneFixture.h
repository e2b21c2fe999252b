#pragma once
// The game scene headless with the interface's content, for the interface's tests: plays a
// level built in code at a given level counter and coin amount, reads the interface service and
// its panels, presses buttons through the scripted pointer, and sets remote values.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Sdk.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "game/app/GameManager.h"
#include "game/app/RCHelper.h"
#include "game/level/LevelService.h"
#include "game/level/PlayerInventory.h"
#include "game/ui/UIService.h"
#include "support/GameFixture.h"

namespace testing_support {

// Remote values by key, as the designers' file would give them.
class RemoteValues final : public engine::RemoteConfigSource {
public:
    std::map<std::string, int> ints;
    std::map<std::string, std::string> texts;
    std::optional<std::string> GetString(const std::string& key) override {
        auto it = texts.find(key);
        return it == texts.end() ? std::nullopt : std::optional(it->second);
    }
    std::optional<int> GetInt(const std::string& key) override {
        auto it = ints.find(key);
        return it == ints.end() ? std::nullopt : std::optional(it->second);
    }
    std::optional<float> GetFloat(const std::string&) override { return std::nullopt; }
};

// A row of `cells` cells, stacks of two tiles on the first `filled`, one far-off task.
inline game::LevelData RowLevel(int cells, int filled) {
    game::LevelData level;
    level.sizeX = static_cast<float>(cells);
    level.sizeY = 1;
    level.manuelTiles = true;
    level.customSeed = true;
    level.seed = 11;
    level.tasks->push_back({-1, 100});
    for (int x = 0; x < cells; ++x)
        level.tileBases->push_back(game::HexTileBaseData(
            {x, 0, 0}, x < filled ? std::vector<int>{0, 1} : std::vector<int>{}));
    return level;
}

inline constexpr const char* LevelKey = "trackable-base-keyLevelItemPlayerInventory";
inline constexpr const char* CoinKey = "trackable-base-keyCoinItemPlayerInventory";

class UiSceneFixture : public GameFixture {
protected:
    UiSceneFixture() {
        auto source = std::make_unique<RemoteValues>();
        remote = source.get();
        engine::Sdk::SetRemoteConfig(std::move(source));
        game::RCHelper::Reset();
    }
    ~UiSceneFixture() override {
        engine::SceneManager::Unload();
        engine::Sdk::SetRemoteConfig(nullptr);
        game::RCHelper::Reset();
    }

    // `level` as the next level of a player who has won `levelIndex` levels and owns `coins`.
    void Play(const game::LevelData& level, int levelIndex, int coins = 500) {
        engine::CurrentPrefs().SetInt(LevelKey, levelIndex);
        engine::CurrentPrefs().SetInt(CoinKey, coins);
        game::LevelService::PendingLevel = level;
        StartGame();
    }
    void Play(int levelIndex = 0, int coins = 500) { Play(RowLevel(6, 2), levelIndex, coins); }

    game::GameManager& Manager() { return Service<game::GameManager>(); }
    game::UIService& Ui() { return Service<game::UIService>(); }
    game::PlayerInventory& Inventory() { return Service<game::PlayerInventory>(); }
    int Coins() { return Inventory().GetAmount<game::CoinItem>(); }

    // A tap on the middle of `button` through the pointer and the event system.
    void Tap(const engine::Button& button) {
        engine::Vec2 at = button.GetRectTransform().ScreenPosition();
        engine.Script()->Press(at);
        engine.Script()->Release(at);
        engine.RunFrame();
    }
    // Runs frames until `done` or `seconds` of game time; whether it held.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        return engine.RunUntil(done, static_cast<int>(seconds * 60) + 1);
    }

    RemoteValues* remote = nullptr;
};

}  // namespace testing_support
