/*
 * Maps scene names to builders and replaces the active scene with a newly built one. LoadScene and
 * ReloadActive only record a name; ApplyPendingLoad later hands it to LoadNow, which unloads the
 * old scene before building the new.
 */
#include "engine/scene/SceneManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Error.h"

namespace engine {

void SceneManager::Register(const std::string& name, Builder builder) {
    _builders[name] = std::move(builder);
}

bool SceneManager::IsRegistered(const std::string& name) {
    return _builders.count(name) != 0;
}

void SceneManager::LoadScene(const std::string& name) {
    Check(IsRegistered(name), "no scene is registered under the name \"" + name + "\"");
    // One request is kept, so the last name asked for before ApplyPendingLoad wins.
    _pending = name;
}

void SceneManager::ReloadActive() {
    Check(_active != nullptr, "there is no active scene to reload");
    _pending = _active->Name();
}

void SceneManager::Unload() {
    // The hook runs while the old scene is still whole.
    if (Engine::Exists() && Engine::Current().Hooks().onSceneUnload)
        Engine::Current().Hooks().onSceneUnload();
    // reset clears the pointer before deleting, so _active is already null while the old scene's
    // OnDestroy callbacks run.
    _active.reset();
}

void SceneManager::LoadNow(const std::string& name) {
    Check(IsRegistered(name), "no scene is registered under the name \"" + name + "\"");
    // Drops any earlier request before unloading, so one made by an OnDestroy or by the builder
    // survives.
    _pending.clear();
    Unload();
    _active = std::make_unique<Scene>(name);
    ++_loads;
    // The builder may ask for another load; that one waits for the end of a frame.
    Builder builder = _builders[name];
    // Runs the local copy, so a builder that registers the same name again does not replace the
    // function being run.
    builder(*_active);
}

void SceneManager::ApplyPendingLoad() {
    if (_pending.empty()) return;
    // Moved into a local because LoadNow takes a reference and clears _pending; passing _pending
    // itself would empty the name midway.
    std::string name = std::exchange(_pending, {});
    LoadNow(name);
}

Scene& CurrentScene() {
    Scene* scene = SceneManager::Active();
    Check(scene != nullptr, "no scene is loaded");
    return *scene;
}

}  // namespace engine
