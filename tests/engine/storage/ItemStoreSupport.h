#pragma once
// An item store for the tests of ItemPrefs: the items live in a JSON file in a folder, so a store
// opened again on the folder sees them (a page reloaded). It can be told to refuse writes.
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/storage/ItemPrefs.h"
#include "engine/storage/StorageTestSupport.h"

namespace engine::test {

class FolderItems final : public ItemStore {
public:
    explicit FolderItems(std::filesystem::path folder) : _file(std::move(folder) / "items.json") {}

    // Writes after this many more succeed are refused (-1: never).
    int acceptedWrites = -1;
    bool readable = true;

    std::map<std::string, std::string> All() const {
        std::ifstream in(_file);
        if (!in) return {};
        return nlohmann::json::parse(in).get<std::map<std::string, std::string>>();
    }
    void Put(const std::string& name, const std::string& text) {
        auto items = All();
        items[name] = text;
        Store(items);
    }

    std::optional<std::map<std::string, std::string>> Items(const std::string& prefix) override {
        if (!readable) return std::nullopt;
        std::map<std::string, std::string> found;
        for (const auto& [name, text] : All())
            if (name.starts_with(prefix)) found[name] = text;
        return found;
    }
    bool Set(const std::string& name, const std::string& text) override {
        if (!Accept()) return false;
        Put(name, text);
        return true;
    }
    bool Remove(const std::string& name) override {
        if (!Accept()) return false;
        auto items = All();
        items.erase(name);
        Store(items);
        return true;
    }

private:
    bool Accept() {
        if (acceptedWrites == 0) return false;
        if (acceptedWrites > 0) --acceptedWrites;
        return true;
    }
    void Store(const std::map<std::string, std::string>& items) const {
        std::ofstream(_file, std::ios::trunc) << nlohmann::json(items).dump();
    }

    std::filesystem::path _file;
};

}  // namespace engine::test
