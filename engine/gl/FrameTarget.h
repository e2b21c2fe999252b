#pragma once
// The framebuffer every frame is drawn into, in every mode: colour RGBA8 with depth and stencil.
// Drawing into our own buffer and copying it to the window makes a frame the same bytes with or
// without a display (window-system buffers are rasterised flipped, which breaks depth ties the
// other way).
#include <cstdint>
#include <vector>

#include "engine/gl/Gl.h"
#include "engine/gl/Letterbox.h"

namespace engine::gl {

class FrameTarget {
public:
    FrameTarget() = default;
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;
    ~FrameTarget();

    // Makes the buffers `width` x `height` (kept when already that size) and binds them.
    void Bind(int width, int height);
    int Width() const { return _width; }
    int Height() const { return _height; }
    // Copies `box` of this frame, colour, depth and stencil, into the same place of `to` (both
    // of one size), which is left bound; the scissor test must be off.
    void CopyInto(const FrameTarget& to, const PixelRect& box) const;
    // Copies the frame into the window's content rect; the bars around it are cleared black.
    void BlitToWindow(const Letterbox& layout) const;
    // Copies only `box` of the frame (frame pixels, y up) to the same place in the window's
    // content rect; the frame must be the content rect's size.
    void BlitBoxToWindow(const Letterbox& layout, const PixelRect& box) const;
    // The pixels of `box` into `rgba`, RGBA, bottom row first, as the GL keeps them.
    void ReadBox(const PixelRect& box, std::vector<uint8_t>& rgba) const;
    // The same into `rgba`, which holds at least the box's pixels.
    void ReadBox(const PixelRect& box, uint8_t* rgba) const;
    // The frame's pixels, RGBA, top row first, alpha forced opaque.
    std::vector<uint8_t> ReadPixels() const;

private:
    void Release();

    GLuint _framebuffer = 0, _color = 0, _depth = 0;
    int _width = 0, _height = 0;
};

}  // namespace engine::gl
