#pragma once
// A headless engine with an empty scene loaded, for tests that need scene objects and frames.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"

namespace testing_support {

class EngineFixture : public ::testing::Test {
protected:
    EngineFixture() {
        engine::SceneManager::Register("test", [](engine::Scene&) {});
        engine::SceneManager::LoadNow("test");
    }
    engine::Scene& scene() { return engine::CurrentScene(); }
    engine::ScriptedInput& input() { return *engine.Script(); }

    engine::Engine engine;
};

}  // namespace testing_support
