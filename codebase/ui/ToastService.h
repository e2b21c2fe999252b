#pragma once
// Short messages that slide in over the game and leave by themselves.
#include "codebase/container/BaseMonoService.h"

namespace codebase {

class ToastService : public BaseMonoService {};

}  // namespace codebase
