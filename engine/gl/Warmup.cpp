/*
 * Saves the framebuffer, viewport and scissor state, clears colour, depth and stencil through a
 * scissor box on a small temporary target, then puts the saved state back.
 */
#include "engine/gl/Warmup.h"

#include "engine/gl/FrameTarget.h"
#include "engine/gl/Gl.h"

namespace engine::gl {

void WarmUp() {
    GLint framebuffer = 0, scissorTest = 0, viewport[4] = {}, scissor[4] = {};
    gl::GetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    gl::GetIntegerv(GL_SCISSOR_TEST, &scissorTest);
    gl::GetIntegerv(GL_VIEWPORT, viewport);
    gl::GetIntegerv(GL_SCISSOR_BOX, scissor);
    {
        FrameTarget tiny;
        tiny.Bind(4, 4);
        // The box must leave part of the target out, or the driver clears the whole buffers.
        gl::Enable(GL_SCISSOR_TEST);
        gl::Scissor(0, 0, 2, 2);
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    // The target's scope has closed by now, so nothing its destructor does to the binding can
    // follow this restore.
    gl::BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
    gl::Viewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    gl::Scissor(scissor[0], scissor[1], scissor[2], scissor[3]);
    if (scissorTest)
        gl::Enable(GL_SCISSOR_TEST);
    else
        gl::Disable(GL_SCISSOR_TEST);
}

}  // namespace engine::gl
