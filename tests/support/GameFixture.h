#pragma once
// The game scene loaded headless on a fresh in-memory store and a recording analytics sink,
// its start-up run (one frame). Tests reach services through the container.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/platform/Sdk.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/MemoryPrefs.h"
#include "engine/storage/Prefs.h"
#include "game/app/GameContainer.h"
#include "game/app/GameScene.h"
#include "game/sim/LevelStart.h"
#include "game/tutorial/TutorialService.h"

namespace testing_support {

class GameFixture : public ::testing::Test {
protected:
    GameFixture() {
        engine::SetCurrentPrefs(std::make_unique<engine::MemoryPrefs>());
        // A player who has already been shown the crush booster's unlock panel, so that no
        // pop-up pauses a level at number 5 or later; the booster tests clear it.
        engine::CurrentPrefs().SetInt("trackable-base-keyInventoryItemcrush_booster_unlock", 1);
        // ... and who has finished both tutorials, in a run that has not met the tutorial level;
        // the tutorial tests clear it.
        game::MarkTutorialsFinished();
        game::TutorialService::ForgetRunState();
        auto sink = std::make_unique<engine::MemoryAnalytics>();
        analytics = sink.get();
        engine::Sdk::SetAnalytics(std::move(sink));
        game::RegisterGameScene();
    }
    ~GameFixture() override {
        engine::SceneManager::Unload();
        engine::Sdk::SetAnalytics(nullptr);
        engine::SetCurrentPrefs(nullptr);
    }
    // Loads the game scene and runs its start-up frame.
    void StartGame() {
        engine::SceneManager::LoadNow(game::GameSceneName);
        engine.RunFrame();
    }
    game::GameContainer& Container() {
        return *engine::CurrentScene().FindObjectOfType<game::GameContainer>();
    }
    template <class T>
    T& Service() {
        T* service = Container().Resolve<T>();
        EXPECT_NE(service, nullptr);
        return *service;
    }

    engine::Engine engine;
    engine::MemoryAnalytics* analytics = nullptr;
};

}  // namespace testing_support
