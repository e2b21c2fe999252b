/*
 * Hands a fitter to the remote lookup while CanInit is set.
 */
#include "codebase/container/SafeArea.h"

#include "codebase/remote/QuibRC.h"

namespace codebase {

void SafeArea::Init() {
    if (CanInit) QuibRC::Find(*this);
}

}  // namespace codebase
