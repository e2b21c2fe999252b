#include "engine/gl/Renderer.h"

#include <algorithm>

#include "engine/core/Error.h"
#include "engine/render/PostProcess.h"
#include "engine/scene/SceneManager.h"

namespace engine::gl {

namespace {

// One triangle that covers the frame, made from the vertex index.
const char* VignetteVertex = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* VignetteFragment = R"(
uniform vec4 uColor;
uniform float uIntensity;
uniform float uSmoothness;
in vec2 vUv;
out vec4 fragColor;
void main() {
    float d = length((vUv - 0.5) * 2.0);  // 1 at the middle of each edge, 1.41 in the corners
    float a = uIntensity * smoothstep(1.0 - uSmoothness, 1.45, d);
    fragColor = vec4(uColor.rgb, a * uColor.a);
}
)";

}  // namespace

Renderer::Renderer() : _vignette("vignette", VignetteVertex, VignetteFragment) {
    Check(_current == nullptr, "only one renderer may exist at a time");
    gl::GenVertexArrays(1, &_emptyVao);
    _current = this;
}

Renderer::~Renderer() {
    for (GLsync fence : _frameFences)
        if (fence) gl::DeleteSync(fence);
    gl::DeleteVertexArrays(1, &_emptyVao);
    _current = nullptr;
}

void Renderer::WaitUntilDrawn() {
    gl::Finish();
}

unsigned Renderer::TakeGlError() {
    GLenum first = gl::GetError();
    for (GLenum next = first; next != GL_NO_ERROR;) next = gl::GetError();
    return first;
}

void Renderer::DrawVignette(int width, int height) {
    float intensity = PostProcess::VignetteIntensity();
    if (intensity <= 0) return;
    gl::Viewport(0, 0, width, height);
    gl::Disable(GL_DEPTH_TEST);
    gl::Enable(GL_BLEND);
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    _vignette.Use();
    _vignette.Set("uColor", PostProcess::VignetteColor());
    _vignette.Set("uIntensity", intensity);
    _vignette.Set("uSmoothness", PostProcess::VignetteSmoothness());
    gl::BindVertexArray(_emptyVao);
    gl::DrawArrays(GL_TRIANGLES, 0, 3);
    gl::BindVertexArray(0);
    gl::Disable(GL_BLEND);
}

void Renderer::WaitForFrameSlot() {
    GLsync oldest = _frameFences.front();
    if (!oldest) return;
    constexpr GLuint64 oneSecond = 1'000'000'000;
    gl::ClientWaitSync(oldest, GL_SYNC_FLUSH_COMMANDS_BIT, oneSecond);
    gl::DeleteSync(oldest);
    _frameFences.front() = nullptr;
}

void Renderer::DrawFrame(int width, int height) {
    WaitForFrameSlot();
    DrawScene(width, height);
    // The frame's fence goes to the back; the oldest slot (waited for above) is reused.
    std::rotate(_frameFences.begin(), _frameFences.begin() + 1, _frameFences.end());
    _frameFences.back() = gl::FenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

void Renderer::DrawScene(int width, int height) {
    _stats = {};
    _target.Bind(width, height);
    gl::ClearColor(background.r, background.g, background.b, 1);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    Scene* scene = SceneManager::Active();
    if (!scene) return;
    const Camera* camera = Camera::Main();
    _particles.Gather(*scene);
    _sprites.GetTexture().Bind(0);
    if (camera) {
        ScreenRect r = camera->PixelRect();
        gl::Viewport(static_cast<GLint>(r.x), static_cast<GLint>(r.y),
                     static_cast<GLsizei>(r.width), static_cast<GLsizei>(r.height));
        _world.Draw(*camera, *scene);
        _stats.world = _world.Stats();
        gl::Viewport(0, 0, width, height);
        _particles.DrawWorld(*camera);
    }
    _sprites.GetTexture().Bind(0);
    _font.GetTexture().Bind(1);
    _batch.Flush(width, height);
    DrawVignette(width, height);
    _stats.uiGraphics = _ui.Draw();
    _particles.DrawScreen();
    _stats.particles = _particles.DrawnCount();
    // Text may have baked new sizes into the font atlas while it was laid out.
    _sprites.GetTexture().Bind(0);
    _font.GetTexture().Bind(1);
    _batch.Flush(width, height);
}

}  // namespace engine::gl
