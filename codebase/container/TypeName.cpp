#include "codebase/container/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace codebase {

namespace {

std::string Demangle(const char* mangled) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> text(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && text ? std::string(text.get()) : std::string(mangled);
}

// Drops every qualifier before the last "::" that sits outside template brackets and
// parentheses, such as "(anonymous namespace)::".
std::string WithoutQualifiers(const std::string& name) {
    size_t start = 0;
    int depth = 0;
    for (size_t i = 0; i + 1 < name.size(); ++i) {
        char c = name[i];
        if (c == '<' || c == '(') ++depth;
        if (c == '>' || c == ')') --depth;
        if (depth == 0 && c == ':' && name[i + 1] == ':') start = i + 2;
    }
    return name.substr(start);
}

}  // namespace

std::string TypeName(const std::type_info& type) {
    return TypeName(std::type_index(type));
}

// A class's name never changes, so each is worked out once: registries and stored keys ask for
// the same few names at every scene load and many times a frame.
std::string TypeName(std::type_index type) {
    static std::mutex lock;
    static auto* names = new std::unordered_map<std::type_index, std::string>();  // never freed
    std::lock_guard<std::mutex> hold(lock);
    auto found = names->find(type);
    if (found == names->end())
        found = names->emplace(type, WithoutQualifiers(Demangle(type.name()))).first;
    return found->second;
}

}  // namespace codebase
