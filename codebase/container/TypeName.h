#pragma once
// Readable class names for registry keys and messages: the class's own name without its
// namespaces, so game::GameContainer reads "GameContainer". Template arguments keep theirs.
#include <string>
#include <typeindex>
#include <typeinfo>

namespace codebase {

std::string TypeName(const std::type_info& type);
std::string TypeName(std::type_index type);

template <class T>
std::string TypeName() {
    return TypeName(typeid(T));
}

}  // namespace codebase
