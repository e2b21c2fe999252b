/*
 * Owns one offscreen framebuffer and moves its pixels to another target, to the window or to
 * memory. Bind comes first: it creates the GL objects and the size that the full-frame copies and
 * reads work from. The blits end by binding a frame for both reading and drawing, so drawing can
 * go on, while the reads change only the read binding. GL calls need the context that made the
 * objects to be current, and that includes the destructor.
 */
#include "engine/gl/FrameTarget.h"

#include <cstring>

#include "engine/core/Error.h"

namespace engine::gl {

FrameTarget::~FrameTarget() {
    Release();
}

// Zeroing the names and the size makes a second call harmless and makes the next Bind build
// everything again.
void FrameTarget::Release() {
    if (_framebuffer) gl::DeleteFramebuffers(1, &_framebuffer);
    if (_color) gl::DeleteRenderbuffers(1, &_color);
    if (_depth) gl::DeleteRenderbuffers(1, &_depth);
    _framebuffer = _color = _depth = 0;
    _width = _height = 0;
}

void FrameTarget::Bind(int width, int height) {
    // The framebuffer test matters for a first call with 0 x 0, which would otherwise match the
    // initial size. New storage has undefined contents, so after a change of size the whole frame
    // must be drawn.
    if (width != _width || height != _height || !_framebuffer) {
        Release();
        gl::GenFramebuffers(1, &_framebuffer);
        gl::BindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
        gl::GenRenderbuffers(1, &_color);
        gl::BindRenderbuffer(GL_RENDERBUFFER, _color);
        gl::RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _color);
        gl::GenRenderbuffers(1, &_depth);
        gl::BindRenderbuffer(GL_RENDERBUFFER, _depth);
        gl::RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                    _depth);
        Check(gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE,
              "the frame buffer is incomplete");
        // Recorded only after the completeness check, so the size describes a buffer that passed
        // it.
        _width = width;
        _height = height;
    }
    // Needed when nothing was rebuilt, since another framebuffer and viewport may have been set
    // since.
    gl::BindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    gl::Viewport(0, 0, _width, _height);
}

void FrameTarget::CopyInto(const FrameTarget& to, const PixelRect& box) const {
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer);
    gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, to._framebuffer);
    int x1 = box.x + box.width, y1 = box.y + box.height;
    // Both corners are the same on each side, so nothing is scaled. GL allows only GL_NEAREST when
    // depth or stencil is copied.
    gl::BlitFramebuffer(box.x, box.y, x1, y1, box.x, box.y, x1, y1,
                        GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT,
                        GL_NEAREST);
    gl::BindFramebuffer(GL_FRAMEBUFFER, to._framebuffer);
}

void FrameTarget::BlitToWindow(const Letterbox& layout) const {
    gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Blits ignore the viewport, and this one stays set afterwards; Bind puts the frame's own
    // back.
    gl::Viewport(0, 0, layout.drawableWidth, layout.drawableHeight);
    const PixelRect& c = layout.content;
    // The frame covers the content rect; only bars round it need the clear.
    if (!(c == PixelRect{0, 0, layout.drawableWidth, layout.drawableHeight})) {
        gl::ClearColor(0, 0, 0, 1);
        gl::Clear(GL_COLOR_BUFFER_BIT);
    }
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer);
    // Stretches the frame if its size is not that of the content rect, repeating or dropping
    // pixels.
    gl::BlitFramebuffer(0, 0, _width, _height, c.x, c.y, c.x + c.width, c.y + c.height,
                        GL_COLOR_BUFFER_BIT, GL_NEAREST);
    gl::BindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
}

void FrameTarget::BlitBoxToWindow(const Letterbox& layout, const PixelRect& box) const {
    gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer);
    // With content at (100, 0), a box at (10, 20) lands at (110, 20).
    const int x = layout.content.x + box.x, y = layout.content.y + box.y;
    gl::BlitFramebuffer(box.x, box.y, box.x + box.width, box.y + box.height, x, y, x + box.width,
                        y + box.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    gl::BindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
}

void FrameTarget::ReadBox(const PixelRect& box, std::vector<uint8_t>& rgba) const {
    // Widening before the multiplication keeps a large box from overflowing int.
    rgba.resize(static_cast<size_t>(box.width) * box.height * 4);
    ReadBox(box, rgba.data());
}

void FrameTarget::ReadBox(const PixelRect& box, uint8_t* rgba) const {
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer);
    // Rows follow each other without padding, which the width * height * 4 size relies on.
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(box.x, box.y, box.width, box.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

std::vector<uint8_t> FrameTarget::ReadPixels() const {
    std::vector<uint8_t> bottomUp(static_cast<size_t>(_width) * _height * 4);
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer);
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<uint8_t> topDown(bottomUp.size());
    size_t row = static_cast<size_t>(_width) * 4;
    // GL hands over the bottom row first, so with a height of 3, row 0 is taken from row 2.
    for (int y = 0; y < _height; ++y)
        std::memcpy(&topDown[y * row], &bottomUp[(_height - 1 - y) * row], row);
    for (size_t i = 3; i < topDown.size(); i += 4) topDown[i] = 255;
    return topDown;
}

}  // namespace engine::gl
