#pragma once
// Environment variables set for one scope, for the tests that find files through them.
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine::test {

// Sets (or, for nullptr, unsets) environment variables for one scope, then puts them back.
class ScopedEnvironment {
public:
    ScopedEnvironment(std::initializer_list<std::pair<const char*, const char*>> values) {
        for (const auto& [name, value] : values) {
            const char* old = std::getenv(name);
            _saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
            Set(name, value);
        }
    }
    ~ScopedEnvironment() {
        for (const auto& [name, old] : _saved) Set(name.c_str(), old ? old->c_str() : nullptr);
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    static void Set(const char* name, const char* value) {
        if (value) {
            setenv(name, value, /*overwrite=*/1);
        } else {
            unsetenv(name);
        }
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> _saved;
};

}  // namespace engine::test
