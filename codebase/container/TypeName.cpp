#include "codebase/container/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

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
    return WithoutQualifiers(Demangle(type.name()));
}

std::string TypeName(std::type_index type) {
    return WithoutQualifiers(Demangle(type.name()));
}

}  // namespace codebase
