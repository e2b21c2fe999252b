#pragma once
// The page's localStorage as an item store: the preferences (engine/storage/ItemPrefs.h) and the
// analytics queue keep their items there. Calls never throw: a browser that blocks the storage
// or refuses a write (over the quota) makes them report failure.
#include "engine/storage/ItemPrefs.h"

namespace engine::web {

class LocalStorage final : public ItemStore {
public:
    std::optional<std::map<std::string, std::string>> Items(const std::string& prefix) override;
    bool Set(const std::string& name, const std::string& text) override;
    bool Remove(const std::string& name) override;
};

}  // namespace engine::web
