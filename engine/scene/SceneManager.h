#pragma once
// Scenes by name. A scene is a registered builder that fills a fresh Scene with its content.
// LoadScene() asks for a load at the end of the current frame (the old scene is destroyed
// first, then the builder runs); class-wide state and stored preferences survive.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/scene/Scene.h"

namespace engine {

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    static void Register(const std::string& name, Builder builder);
    static bool IsRegistered(const std::string& name);
    // Requests a load at the end of this frame.
    static void LoadScene(const std::string& name);
    // Loading the active scene again, at the end of this frame.
    static void ReloadActive();
    // Loads at once (start-up, tests). Not from inside a frame phase.
    static void LoadNow(const std::string& name);
    static bool HasPendingLoad() { return !_pending.empty(); }
    // The active scene, or null before the first load.
    static Scene* Active() { return _active.get(); }
    // Runs a requested load; the engine calls it at the end of every frame.
    static void ApplyPendingLoad();
    // Destroys the active scene (engine shutdown); the registry stays.
    static void Unload();
    // Number of loads so far (tests tell scenes apart by it).
    static int LoadCount() { return _loads; }

private:
    static inline std::map<std::string, Builder> _builders;
    static inline std::unique_ptr<Scene> _active;
    static inline std::string _pending;
    static inline int _loads = 0;
};

// The active scene; a ProgrammingError when no scene is loaded.
Scene& CurrentScene();

}  // namespace engine
