#pragma once
// Puts boxes of a frame on a window's screen between swaps, so that a frame that changed in a few
// places costs those places and not a copy of the whole frame. On X11 with a software GL the
// frame is in the program's memory anyway: the boxes are read back and put on the screen with
// XPutImage, which wakes the rasteriser once a frame (whole frames go that way too). With
// another GL, Mesa's GLX_MESA_copy_sub_buffer copies them from the window's back buffer after a
// blit. The offscreen window's one buffer (an EGL pbuffer, which a swap leaves alone) keeps
// what was blitted into it, so only the boxes are blitted there. Other window systems have none
// of these, and the window swaps whole frames.
#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/gl/FrameTarget.h"
#include "engine/gl/Letterbox.h"

namespace engine::sdl {

class ScreenPatches {
public:
    // Null when the window (its GL context current) has no way to do it.
    static std::unique_ptr<ScreenPatches> For(SDL_Window* window);
    // For a window drawn into a buffer that keeps its pixels from frame to frame.
    static std::unique_ptr<ScreenPatches> ForKeptBuffer();
    virtual ~ScreenPatches() = default;

    // Puts `boxes` of `frame` (frame pixels, y up) on the screen at the content rect of `layout`;
    // `frame` is that rect's size.
    virtual void Put(const gl::FrameTarget& frame, const gl::Letterbox& layout,
                     const std::vector<gl::PixelRect>& boxes) = 0;
    // Whether PutWhole can stand for a blit and a swap (with a software GL it is cheaper, and
    // needs no drawing pipeline compiled for the copy at start-up).
    virtual bool PutsWholeFrames() const { return false; }
    // The whole frame, and the bars round it black.
    virtual void PutWhole(const gl::FrameTarget&, const gl::Letterbox&) {}
};

}  // namespace engine::sdl
