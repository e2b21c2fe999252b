#pragma once
// Draws the scene's visible mesh renderers through a camera, lit by the scene's Light (or a
// default sun) with an ambient term so stacks read as 3D. One instanced draw per mesh kind:
// opaque surfaces front to back (tiles first, so the early depth test throws away what stacks
// hide), then outlines of flagged renderers as enlarged back faces, then transparent surfaces
// back to front, blended. Tiles show their colour's symbol on the top face; a material with a
// sprite shows it across a quad (blended, since sprites have see-through edges).
//
// What rests is drawn apart from what moves: a renderer whose instance has not changed for
// StillFrames frames is at rest and goes to the resting layer (its opaque surfaces and outlines),
// which the caller keeps and draws again only where it changed; every frame drawn copies that
// layer's colour and depth and draws over it what moves and every transparent surface. The
// depth test makes the opaque result the same in either order, and transparent surfaces come
// last in both, so the picture is the one a single pass would give.
#include <array>
#include <unordered_map>
#include <vector>

#include "engine/gl/FrameDamage.h"
#include "engine/gl/SceneList.h"
#include "engine/gl/Shader.h"
#include "engine/gl/StreamBuffer.h"
#include "engine/gl/Texture.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshGeometry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"

namespace engine::gl {

inline constexpr int MeshKindCount = static_cast<int>(MeshKind::Quad) + 1;

struct WorldStats {
    int instances = 0, drawCalls = 0, outlines = 0, transparent = 0;
};

class WorldRenderer {
public:
    // How far an outline reaches past its mesh, in the mesh's own units.
    static constexpr float OutlineWidth = 0.035f;

    WorldRenderer();
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;
    ~WorldRenderer();

    // Frames an instance stays unchanged before it counts as resting.
    static constexpr int StillFrames = 10;

    // Gathers and uploads what the scene shows through `camera`, drawn into `viewport`.
    void Prepare(const Camera& camera, const Scene& scene, ScreenRect viewport);
    // Adds to `resting` where the prepared resting layer differs from the one prepared before,
    // and to `frame` where the whole prepared frame does (all of both after Forget), and
    // remembers the prepared frame for the next comparison.
    void AddDamage(FrameDamage& resting, FrameDamage& frame);
    // The next comparison finds everything changed.
    void Forget() { _haveBefore = false; }
    // Draws the resting layer into the bound framebuffer; depth is cleared by the caller.
    void DrawResting();
    // Draws what moves and what is transparent over the resting layer's colour and depth, with
    // the scissor round `within`: instances that cannot reach it are left out (nothing at all is
    // drawn when none can).
    void DrawMoving(const PixelRect& within);
    // The prepared frame: its instances and the draws a whole frame takes.
    const WorldStats& Stats() const { return _stats; }

private:
    struct GpuInstance {
        float model[16];
        float color[4];
        float params[4];  // symbol (-1 none), lit (0 or 1), unused, unused
        float sprite[4];  // the material's sprite in the atlas (u0, v0, u1, v1); u1 < u0: none
    };
    struct Item {
        MeshKind kind;
        float depth;
        int order;
        GpuInstance instance;
    };
    // Opaque surfaces by mesh kind, then outlines, from instance `first` of the frame's buffer.
    struct Group {
        std::array<std::vector<Item>, MeshKindCount> opaque;
        std::vector<Item> outlines;
        size_t first = 0;
        void Clear();
    };
    // What a renderer showed last, and for how many frames it has not changed.
    struct Motion {
        GpuInstance instance, outline;
        int stillFrames = 0;
        uint32_t seenAt = 0;  // the gather that saw it last
    };
    struct GpuMesh {
        GLuint vao = 0, vertices = 0, indices = 0;
        GLsizei indexCount = 0;
        Vec3 center, extents, grow;
    };
    enum class Pass : uint32_t { Opaque, Outline, Transparent };
    // One instance as drawn: its data, its mesh and its pass, in draw order (compared as bytes,
    // so without padding).
    struct DrawnInstance {
        GpuInstance instance;
        uint32_t kind;
        Pass pass;
    };
    // Everything a frame's world draws share.
    struct Uniforms {
        float viewProjection[16];
        Vec3 toLight, lightColor, ambient;
        ScreenRect viewport;
    };

    void Gather(const Camera& camera, const Scene& scene);
    // Whether the renderer showing `item` (with `outline`, or none) has been still long enough.
    bool AtRest(const MeshRenderer* renderer, const GpuInstance& item, const GpuInstance& outline);
    void Upload();
    // Puts `group`'s instances into the frame's buffer and draw lists.
    void Append(Group& group, std::vector<DrawnInstance>* also);
    void BeginDraw();
    void EndDraw();
    // `within`: as for DrawRun.
    void DrawGroup(const Group& group, const PixelRect* within);
    // The box, in frame pixels (x0, y0, x1, y1), an instance covers on the screen; false when it
    // reaches behind the camera (then it may cover anything).
    bool ScreenBox(const DrawnInstance& drawn, float (&box)[4]) const;
    // Adds the box an instance covers on the screen (the whole frame when it reaches behind the
    // camera).
    void AddBox(const DrawnInstance& drawn, FrameDamage& damage) const;
    // Notes where each instance of the moving group and the transparent ones may draw.
    void FindReach();
    // Whether instance `index` of the frame's buffer (of the moving group or transparent) may
    // draw inside `box`.
    bool Reaches(size_t index, const PixelRect& box) const;
    // Draws `count` instances of `kind` starting at instance `first` of the frame's buffer.
    // `sprites`: some instance of the run shows its material's sprite. `within` (or null): the
    // scissor box; the instances at either end of the run that cannot reach it are left out.
    void DrawRun(MeshKind kind, size_t first, size_t count, bool outline, bool sprites,
                 const PixelRect* within);
    // Draws `items` (uploaded from instance `first` on) in runs of one kind; returns the next.
    size_t DrawRuns(const std::vector<Item>& items, size_t first, bool outline,
                    const PixelRect* within);

    std::array<GpuMesh, MeshKindCount> _meshes;
    Shader _shader;                  // with the symbol and sprite lookups
    Shader _plain;                   // without them
    const Shader* _inUse = nullptr;  // of the two, the one in use since BeginDraw
    Texture _symbols;
    StreamBuffer _instances{1};
    GLuint _frameInstances = 0;  // the buffer this frame's instances went to
    Group _resting, _moving;
    std::vector<Item> _transparent;
    size_t _transparentFirst = 0;
    SceneList<MeshRenderer> _renderers;
    SceneList<Light> _lights;
    std::unordered_map<const MeshRenderer*, Motion> _motion;
    uint32_t _gathers = 0;
    std::vector<GpuInstance> _frame;                  // every instance of the frame, in draw order
    std::vector<DrawnInstance> _drawn, _drawnBefore;  // the whole frame
    std::vector<DrawnInstance> _restingDrawn, _restingBefore;  // the resting layer
    std::vector<std::array<float, 4>> _reach;  // from _moving.first on: the screen box of each
    Uniforms _uniforms{}, _uniformsBefore{};
    bool _haveBefore = false;
    WorldStats _stats;
};

}  // namespace engine::gl
