#pragma once
// The components of one type in a scene, in depth-first order over its root objects, skipping
// inactive and dying objects. The list is kept between frames and built again only when the
// scene or its tree changed (engine::TreeVersion), so a frame that changes nothing in the
// tree walks no objects. Enabled flags are not part of it: callers still check them.
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TreeVersion.h"

namespace engine::gl {

template <class T>
class SceneList {
public:
    const std::vector<T*>& Of(const Scene& scene) {
        uint64_t version = TreeVersion();
        if (_built && _scene == &scene && _version == version) return _items;
        _items.clear();
        for (GameObject* root : scene.RootObjects())
            for (T* item : root->GetComponentsInChildren<T>()) _items.push_back(item);
        _scene = &scene;
        _version = version;
        _built = true;
        return _items;
    }

private:
    std::vector<T*> _items;
    const Scene* _scene = nullptr;
    uint64_t _version = 0;
    bool _built = false;
};

}  // namespace engine::gl
