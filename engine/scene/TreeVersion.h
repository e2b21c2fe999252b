#pragma once
// A count that moves on with every change to what a depth-first walk of the scenes meets: the
// hierarchy version (life, components) plus every switch of an object on or off whatever it
// holds, every change of a parent or of the order of siblings, and every new object. A list
// kept in walk order (what the renderers draw, in the order they draw it) builds itself again
// only when this has moved on.
#include <cstdint>

namespace engine {

uint64_t TreeVersion();
void NoteOrderChange();

}  // namespace engine
