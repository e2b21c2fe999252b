#pragma once
// Every remote key of the game with its default, for tooling and for writing a master text
// (RemoteField::ToJson). Each key is the exact name of a remote field declared in its class;
// a description starts with that class.
#include <array>

#include "codebase/remote/RemoteField.h"

namespace game {

inline constexpr size_t RemoteKeyCount = 52;
extern const std::array<codebase::RemoteField, RemoteKeyCount> RemoteKeys;

}  // namespace game
