#include "engine/web/LocalStorage.h"

#include <emscripten.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

namespace engine {

// The browser build's default store (the desktop links DefaultPrefs.cpp's).
std::unique_ptr<Prefs> OpenDefaultPrefs() {
    return std::make_unique<ItemPrefs>(std::make_unique<web::LocalStorage>());
}

namespace web {
namespace {

// clang-format off
// Every item whose name starts with `prefix`, as one JSON object; null when localStorage is
// blocked. The caller frees the text.
EM_JS(char*, StorageItems, (const char* prefix), {
    var wanted = UTF8ToString(prefix), items = {};
    try {
        for (var i = 0; i < localStorage.length; ++i) {
            var name = localStorage.key(i);
            if (name.startsWith(wanted)) items[name] = localStorage.getItem(name);
        }
    } catch (e) {
        return 0;
    }
    var text = JSON.stringify(items), size = lengthBytesUTF8(text) + 1, out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});

// Sets (value not null) or removes an item; false when the browser refused.
EM_JS(int, StorageWrite, (const char* name, const char* value), {
    try {
        if (value) localStorage.setItem(UTF8ToString(name), UTF8ToString(value));
        else localStorage.removeItem(UTF8ToString(name));
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

}  // namespace

std::optional<std::map<std::string, std::string>> LocalStorage::Items(const std::string& prefix) {
    char* text = StorageItems(prefix.c_str());
    if (!text) return std::nullopt;
    nlohmann::json items = nlohmann::json::parse(text, nullptr, false);
    std::free(text);
    if (!items.is_object()) return std::nullopt;
    std::map<std::string, std::string> found;
    for (const auto& [name, value] : items.items())
        if (value.is_string()) found[name] = value.get<std::string>();
    return found;
}

bool LocalStorage::Set(const std::string& name, const std::string& text) {
    return StorageWrite(name.c_str(), text.c_str()) != 0;
}

bool LocalStorage::Remove(const std::string& name) {
    return StorageWrite(name.c_str(), nullptr) != 0;
}

}  // namespace web
}  // namespace engine
