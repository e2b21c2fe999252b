#pragma once
// A software GL builds the machine code of a drawing pipeline the first time it meets a new
// combination of program and state, in the call that meets it: 5-10 ms on llvmpipe. The frame's
// own draws meet all of theirs in a session's first frame; what is done here is what the first
// frame does not do, once, at the renderer's start, into a target of the frame's formats too small
// to matter, so that no frame of play stops for it.
//
// Today that is one thing: a clear inside a scissor box (the driver draws it as a quad with a
// program of its own), which every frame drawn in part does and a whole frame does not.
namespace engine::gl {

// Needs a current context. Leaves the framebuffer binding, the viewport and the scissor (box and
// test) as it found them.
void WarmUp();

}  // namespace engine::gl
