#include "engine/gl/StreamBuffer.h"

namespace engine::gl {

StreamBuffer::StreamBuffer(int uploadsPerFrame)
    : _slots(static_cast<size_t>(uploadsPerFrame * (FramesInFlight + 1))) {
    for (Slot& slot : _slots) GenBuffers(1, &slot.buffer);
}

StreamBuffer::~StreamBuffer() {
    for (Slot& slot : _slots) DeleteBuffers(1, &slot.buffer);
}

GLuint StreamBuffer::Upload(const void* data, size_t bytes) {
    Slot& slot = _slots[_next];
    _next = (_next + 1) % _slots.size();
    BindBuffer(GL_ARRAY_BUFFER, slot.buffer);
    if (bytes > slot.capacity) {
        // Half again as much, so a board that grows a little does not re-allocate every frame.
        slot.capacity = bytes + bytes / 2;
        BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(slot.capacity), nullptr,
                   GL_DYNAMIC_DRAW);
    }
    if (bytes > 0) BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
    return slot.buffer;
}

}  // namespace engine::gl
