/*
 * Checks a fill origin against the range shared by all fill methods.
 */
#include "engine/ui/Image.h"

namespace engine {

void Image::SetFillOrigin(FillOrigin origin) {
    Check(origin >= 0 && origin <= 3, "a fill origin is 0 to 3 (0 or 1 for straight fills)");
    _fillOrigin = origin;
}

}  // namespace engine
