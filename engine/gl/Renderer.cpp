#include "engine/gl/Renderer.h"

#include <algorithm>

#include "engine/core/Error.h"
#include "engine/gl/Warmup.h"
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
    WarmUp();
    _current = this;
    // Every program the frame draws with is made by now. A software GL keeps its compiler's
    // built-in function library (megabytes) for as long as the context lives unless told it may
    // go; a program made later (the developer's overlay) brings it back.
    if (gl::ReleaseShaderCompiler) gl::ReleaseShaderCompiler();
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

void Renderer::AddDamage(const FrameWide& wide, FrameDamage& layer, FrameDamage& frame) {
    if (!_kept || !(wide == _wideBefore)) {
        layer.AddAll();
        frame.AddAll();
    }
    _wideBefore = wide;
    if (wide.camera) _world.AddDamage(layer, frame);
    frame.Close();
    const std::vector<UiTriangle>& triangles = _batch.Triangles();
    AddChangedDraws<UiTriangle>(_trianglesBefore, triangles, SameBytes<UiTriangle>,
                                [&frame](const UiTriangle& t) {
                                    for (const UiVertex& v : t.corners)
                                        frame.Add(v.x, v.y, v.x, v.y);
                                    frame.Close();
                                });
    _trianglesBefore.assign(triangles.begin(), triangles.end());
}

void Renderer::DrawScene(int width, int height) {
    if (width != _target.Width() || height != _target.Height()) _kept = false;
    _target.Bind(width, height);
    Scene* scene = SceneManager::Active();
    if (!scene) {
        _stats = {};
        gl::ClearColor(background.r, background.g, background.b, 1);
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        _kept = false;
        _redrawn = {0, 0, width, height};
        _redrawnBoxes = {_redrawn};
        return;
    }
    if (_fontsBakedForLoad != SceneManager::LoadCount()) {
        _ui.BakeFontSizes(*scene);
        _fontsBakedForLoad = SceneManager::LoadCount();
    }
    const Camera* camera = Camera::Main();
    ScreenRect view;
    _particles.Gather(*scene);
    if (camera) {
        view = camera->PixelRect();
        _world.Prepare(*camera, *scene, view);
        _particles.DrawWorld(*camera);
    } else {
        _world.Forget();
    }
    size_t worldParticles = _batch.Triangles().size();
    int atlasHeight = _font.AtlasHeight();
    int uiGraphics = _ui.Draw();
    if (_font.AtlasHeight() != atlasHeight) {
        // A size baked on the way grew the atlas and moved every glyph: lay the texts out again.
        _batch.Truncate(worldParticles);
        uiGraphics = _ui.Draw();
    }
    _particles.DrawScreen();
    // Text may have baked new sizes into the font atlas while it was laid out.
    const Texture& font = _font.GetTexture();

    Color vignetteColor = PostProcess::VignetteColor();
    float vignette = std::max(PostProcess::VignetteIntensity(), 0.0f);
    FrameWide wide{{background.r, background.g, background.b, background.a},
                   {vignette, vignette > 0 ? PostProcess::VignetteSmoothness() : 0, vignetteColor.r,
                    vignetteColor.g, vignetteColor.b, vignetteColor.a},
                   width,
                   height,
                   camera ? 1 : 0,
                   _font.Revision(),
                   worldParticles};
    _stats.fontSizes = _font.BakedSizes();
    FrameDamage layerDamage, damage;
    AddDamage(wide, layerDamage, damage);
    _kept = true;
    PixelRect layerBox = layerDamage.Box(width, height);
    bool layerChanged = layerBox.width > 0 && layerBox.height > 0;
    if (layerChanged) {
        damage.Add(static_cast<float>(layerBox.x), static_cast<float>(layerBox.y),
                   static_cast<float>(layerBox.x + layerBox.width),
                   static_cast<float>(layerBox.y + layerBox.height));
        damage.Close();
    }
    _redrawnBoxes = damage.Boxes(width, height);
    if (_redrawnBoxes.empty()) {
        _redrawn = {};
        _batch.Clear();
        return;  // the kept frame is this frame
    }
    _redrawn = damage.Box(width, height);
    _stats = {};
    if (camera) _stats.world = _world.Stats();
    _stats.uiGraphics = uiGraphics;
    _stats.fontSizes = _font.BakedSizes();
    if (layerChanged) {
        DrawWorldLayer(width, height, layerBox, camera, view);
        _target.Bind(width, height);
    }
    _batch.Upload();
    // Every box's copy of the layer comes before any draw of the frame: a software GL then
    // copies the memory at once, where a copy behind queued draws would first wait for them to
    // be rasterised (a second flush in the frame). The boxes do not overlap, so no copy lands on
    // a box already drawn. The copy goes with the scissor off (a scissored blit is a draw in
    // software GL, and one that does not keep depth exactly).
    gl::Disable(GL_SCISSOR_TEST);
    for (const PixelRect& box : _redrawnBoxes) _worldLayer.CopyInto(_target, box);
    gl::Enable(GL_SCISSOR_TEST);
    for (const PixelRect& box : _redrawnBoxes) {
        gl::Scissor(box.x, box.y, box.width, box.height);
        DrawPass(width, height, box, view, camera != nullptr, worldParticles, font);
    }
    _stats.particles = _particles.DrawnCount();
    _batch.Clear();
    gl::Disable(GL_SCISSOR_TEST);
}

void Renderer::DrawWorldLayer(int width, int height, const PixelRect& box, const Camera* camera,
                              ScreenRect view) {
    _worldLayer.Bind(width, height);
    gl::Enable(GL_SCISSOR_TEST);
    gl::Scissor(box.x, box.y, box.width, box.height);
    gl::ClearColor(background.r, background.g, background.b, 1);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (camera) {
        _sprites.GetTexture().Bind(0);
        gl::Viewport(static_cast<GLint>(view.x), static_cast<GLint>(view.y),
                     static_cast<GLsizei>(view.width), static_cast<GLsizei>(view.height));
        _world.DrawResting();
        gl::Viewport(0, 0, width, height);
    }
    gl::Disable(GL_SCISSOR_TEST);
}

void Renderer::DrawPass(int width, int height, const PixelRect& box, const ScreenRect& view,
                        bool world, size_t worldParticles, const Texture& font) {
    _sprites.GetTexture().Bind(0);
    if (world) {
        gl::Viewport(static_cast<GLint>(view.x), static_cast<GLint>(view.y),
                     static_cast<GLsizei>(view.width), static_cast<GLsizei>(view.height));
        _world.DrawMoving(box);
        gl::Viewport(0, 0, width, height);
    }
    _sprites.GetTexture().Bind(0);
    font.Bind(1);
    _batch.Draw(width, height, 0, worldParticles, box);
    DrawVignette(width, height);
    _batch.Draw(width, height, worldParticles, _batch.Triangles().size(), box);
}

}  // namespace engine::gl
