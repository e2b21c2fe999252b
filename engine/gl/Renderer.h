#pragma once
// One frame of the game into the frame buffer, in this order: clear; the 3D scene through the
// main camera; particles over it; the vignette (PostProcess); the interface with its own
// particles on top. The frame stays in the frame buffer after drawing, so the window can show it
// and a screenshot can read it. One renderer exists per GL context.
#include <array>
#include <memory>

#include "engine/gl/FontAtlas.h"
#include "engine/gl/FrameTarget.h"
#include "engine/gl/ParticleRenderer.h"
#include "engine/gl/SpriteBook.h"
#include "engine/gl/UiBatch.h"
#include "engine/gl/UiRenderer.h"
#include "engine/gl/WorldRenderer.h"

namespace engine::gl {

struct FrameStats {
    WorldStats world;
    int uiGraphics = 0, particles = 0;
};

class Renderer {
public:
    static constexpr Color DefaultBackground = Color(0.96f, 0.86f, 0.62f);

    // Needs a current GL context (a Window).
    Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    ~Renderer();

    // The renderer of the running window, or null.
    static Renderer* Current() { return _current; }

    // Draws the current scene (when one is loaded) at `width` x `height` pixels.
    void DrawFrame(int width, int height);
    // Blocks until the GL has finished drawing (for timing: drawing is otherwise asynchronous).
    static void WaitUntilDrawn();
    // The first GL error raised since the last call (0 for none); clears them all.
    static unsigned TakeGlError();
    FrameTarget& Target() { return _target; }
    const FrameStats& Stats() const { return _stats; }
    Color background = DefaultBackground;

private:
    void DrawScene(int width, int height);
    void DrawVignette(int width, int height);
    // Waits, when FramesInFlight frames are still queued in the GL, until the oldest is drawn;
    // without it a software GL queues frame after frame and its memory grows with them.
    void WaitForFrameSlot();

    static inline Renderer* _current = nullptr;
    FrameTarget _target;
    SpriteBook _sprites;
    FontAtlas _font;
    UiBatch _batch;
    WorldRenderer _world;
    ParticleRenderer _particles{_batch};
    UiRenderer _ui{_batch, _font, _sprites};
    Shader _vignette;
    GLuint _emptyVao = 0;
    std::array<GLsync, FramesInFlight> _frameFences{};  // oldest first; null where none
    FrameStats _stats;
};

}  // namespace engine::gl
