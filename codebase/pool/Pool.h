#pragma once
// The process-wide pool of scene objects. One pool per template object: it hands out an inactive
// copy (making one when none is free) and takes copies back by deactivating them. Copies are
// never destroyed by the pool and never leave their list. Init() at every container
// installation starts with an empty table; the copies of the previous scene went with it.
#include <map>
#include <vector>

#include "engine/scene/SceneManager.h"

namespace codebase {

class Pool {
public:
    struct PoolItem {
        std::vector<engine::GameObject*> objectList;  // creation order
        engine::GameObject* parent = nullptr;         // the folder the copies live in
        bool hasLimit = false;                        // never grows past its first copies
    };

    static void Init();

    // Registers `original` with poolCount inactive copies under a folder "[name]Pool" below
    // `parent` (null: below "[ObjectPools]"). A second registration changes nothing.
    static void AddPoolTemplate(engine::GameObject* original, engine::GameObject* parent,
                                int poolCount, bool hasLimit);
    template <class T>
    static void AddPoolTemplate(T* original, engine::GameObject* parent, int poolCount,
                                bool hasLimit) {
        AddPoolTemplate(&original->gameObject(), parent, poolCount, hasLimit);
    }

    // The first inactive copy, activated and given the template's local scale; a new copy when
    // all are in use (null for a limited pool). Registers an unknown template on the way.
    static engine::GameObject* Get(engine::GameObject* original);
    template <class T>
    static T* Get(T* original) {
        engine::GameObject* copy = Get(&original->gameObject());
        return copy ? copy->GetComponent<T>() : nullptr;
    }
    template <class T>
    static T* GetAs(engine::GameObject* original) {
        engine::GameObject* copy = Get(original);
        return copy ? copy->GetComponent<T>() : nullptr;
    }

    static std::vector<engine::GameObject*> GetPooledItems(engine::GameObject* original);
    template <class T>
    static std::vector<T*> GetPooledItems(T* original) {
        std::vector<T*> items;
        for (engine::GameObject* o : GetPooledItems(&original->gameObject()))
            items.push_back(o->GetComponent<T>());
        return items;
    }
    static void RecycleAll(engine::GameObject* original);
    template <class T>
    static void RecycleAll(T* original) {
        RecycleAll(&original->gameObject());
    }
    // Back to the world origin and inactive. An object no pool made is treated the same way
    // and is never handed out.
    static void Recycle(engine::GameObject* obj);

    static engine::GameObject* RootFolder() { return _root.Get(); }

private:
    static PoolItem& Register(engine::GameObject* original, engine::GameObject* parent,
                              int poolCount, bool hasLimit);
    static engine::GameObject* MakeCopy(engine::GameObject* original, PoolItem& item);

    static inline std::map<engine::GameObject*, PoolItem> _pools;
    static inline engine::Ref<engine::GameObject> _root;
};

}  // namespace codebase
