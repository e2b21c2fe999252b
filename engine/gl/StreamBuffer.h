#pragma once
// A vertex stream written anew every frame. A few GL buffers take turns, so the one being written
// is never one the GL may still read from (the renderer keeps at most FramesInFlight frames
// queued); each grows to the largest upload it has seen and keeps its store, so a steady
// frame allocates nothing, in our memory or in the driver's.
#include <cstddef>
#include <vector>

#include "engine/gl/Gl.h"

namespace engine::gl {

class StreamBuffer {
public:
    // `uploadsPerFrame`: how many times a frame writes this stream.
    explicit StreamBuffer(int uploadsPerFrame);
    StreamBuffer(const StreamBuffer&) = delete;
    StreamBuffer& operator=(const StreamBuffer&) = delete;
    ~StreamBuffer();

    // Binds the next buffer in turn to GL_ARRAY_BUFFER, fills its start with `bytes` of `data` and
    // returns it.
    GLuint Upload(const void* data, size_t bytes);

private:
    struct Slot {
        GLuint buffer = 0;
        size_t capacity = 0;
    };
    std::vector<Slot> _slots;
    size_t _next = 0;
};

}  // namespace engine::gl
