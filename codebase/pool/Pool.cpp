/*
 * Keeps a list of copies and a scene folder for each template object. Get looks for an inactive
 * copy before making one, and Recycle frees a copy by deactivating it, so the active flag is the
 * sole record of what is in use. Init empties the table and creates the root folder for templates
 * registered without a parent, so it comes before such registrations.
 */
#include "codebase/pool/Pool.h"

namespace codebase {

using engine::GameObject;

void Pool::Init() {
    _pools.clear();
    _root = engine::CurrentScene().Create("[ObjectPools]");
}

Pool::PoolItem& Pool::Register(GameObject* original, GameObject* parent, int poolCount,
                               bool hasLimit) {
    engine::Check(original != nullptr, "a pool needs a template object");
    if (auto found = _pools.find(original); found != _pools.end()) return found->second;
    if (!parent) parent = _root.Get();
    GameObject* folder = engine::CurrentScene().Create("[" + original->Name() + "]Pool",
                                                       parent ? &parent->transform() : nullptr);
    // A std::map keeps its elements in place, so this reference stays valid when other templates
    // are registered later.
    PoolItem& item = _pools[original];
    item.parent = folder;
    item.hasLimit = hasLimit;
    for (int i = 0; i < poolCount; ++i) MakeCopy(original, item)->SetActive(false);
    return item;
}

GameObject* Pool::MakeCopy(GameObject* original, PoolItem& item) {
    GameObject* copy = engine::CurrentScene().Instantiate(*original, &item.parent->transform());
    item.objectList.push_back(copy);
    return copy;
}

void Pool::AddPoolTemplate(GameObject* original, GameObject* parent, int poolCount,
                           bool hasLimit) {
    Register(original, parent, poolCount, hasLimit);
}

GameObject* Pool::Get(GameObject* original) {
    engine::Check(original != nullptr, "Pool::Get needs a template object");
    PoolItem* item;
    if (auto found = _pools.find(original); found != _pools.end()) {
        item = &found->second;
    } else {
        // A template first seen here gets its folder beside itself, starts with no copies and may
        // grow without limit.
        engine::Transform* templateParent = original->transform().Parent();
        item = &Register(original, templateParent ? &templateParent->gameObject() : nullptr, 0,
                         false);
    }
    for (GameObject* copy : item->objectList) {
        if (copy->ActiveSelf()) continue;
        copy->SetActive(true);
        copy->transform().SetLocalScale(original->transform().LocalScale());
        return copy;
    }
    // A limited pool registered with 3 copies gives null on a fourth Get while all three are
    // active.
    if (item->hasLimit) return nullptr;
    return MakeCopy(original, *item);
}

std::vector<GameObject*> Pool::GetPooledItems(GameObject* original) {
    auto found = _pools.find(original);
    return found == _pools.end() ? std::vector<GameObject*>{} : found->second.objectList;
}

void Pool::RecycleAll(GameObject* original) {
    // GetPooledItems returns its own vector, so the loop is unaffected if the pool's list grows
    // meanwhile; an unknown template gives an empty one.
    for (GameObject* copy : GetPooledItems(original)) Recycle(copy);
}

void Pool::Recycle(GameObject* obj) {
    if (!obj) return;
    obj->transform().SetPosition(engine::Vec3::Zero());
    obj->SetActive(false);
}

}  // namespace codebase
