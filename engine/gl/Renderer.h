#pragma once
// One frame of the game into the frame buffer, in this order: clear; the 3D scene through the
// main camera; particles over it; the vignette (PostProcess); the interface with its own
// particles on top. The frame stays in the frame buffer after drawing, so the window can show it
// and a screenshot can read it. Everything is gathered before anything is drawn, and compared
// with the last frame: only the box round what changed is drawn again over the kept frame (a
// waiting board redraws its pulsing markers and nothing else), and nothing at all when nothing
// changed. What rests in the 3D scene is kept in a layer of its own (colour and depth), drawn
// again only where it changed; a frame copies it and draws over it what moves in the scene and
// the interface (so tiles hopping over a resting board, or a pop-up coming in over it, draw
// little of the board).
// One renderer exists per GL context.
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
    int fontSizes = 0;  // font sizes baked so far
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
    // The part of the last frame that was drawn anew (empty when none; the whole frame at first).
    const PixelRect& Redrawn() const { return _redrawn; }
    // The same as the few boxes apart it was drawn in (none when nothing was drawn).
    const std::vector<PixelRect>& RedrawnBoxes() const { return _redrawnBoxes; }
    // The next frame is drawn whole, as if no frame were kept.
    void RedrawAll() { _kept = false; }
    Color background = DefaultBackground;

private:
    // What a frame draws everywhere: when it changes, everything does.
    struct FrameWide {
        float background[4], vignette[6];
        int width, height, camera, fontRevision;
        size_t worldParticles;
        bool operator==(const FrameWide&) const = default;
    };

    void DrawScene(int width, int height);
    // Adds the boxes of what changed since the last frame and remembers this one: where the
    // world layer changed to `layer`, where the frame did to `frame`.
    void AddDamage(const FrameWide& wide, FrameDamage& layer, FrameDamage& frame);
    // Draws the background and what rests in the 3D scene into the world layer, inside `box`.
    void DrawWorldLayer(int width, int height, const PixelRect& box, const Camera* camera,
                        ScreenRect view);
    // Draws the frame over the target within the scissor round `box`, where the world layer has
    // been copied: what moves in the 3D scene, the 2D batch. Draws that cannot reach the box are
    // left out.
    void DrawPass(int width, int height, const PixelRect& box, const ScreenRect& view, bool world,
                  size_t worldParticles, const Texture& font);
    void DrawVignette(int width, int height);
    // Waits, when FramesInFlight frames are still queued in the GL, until the oldest is drawn;
    // without it a software GL queues frame after frame and its memory grows with them.
    void WaitForFrameSlot();

    static inline Renderer* _current = nullptr;
    FrameTarget _target;
    FrameTarget _worldLayer;  // the background and what rests in the 3D scene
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
    bool _kept = false;  // the target holds the last frame whole
    FrameWide _wideBefore{};
    std::vector<UiTriangle> _trianglesBefore;
    PixelRect _redrawn;
    std::vector<PixelRect> _redrawnBoxes;
    int _fontsBakedForLoad = -1;  // the scene load whose texts' sizes are baked
};

}  // namespace engine::gl
