#pragma once
// Draws the scene's visible mesh renderers through a camera, lit by the scene's Light (or a
// default sun) with an ambient term so stacks read as 3D. One instanced draw per mesh kind:
// opaque surfaces front to back (tiles first, so the early depth test throws away what stacks
// hide), then outlines of flagged renderers as enlarged back faces, then transparent surfaces
// back to front, blended. Tiles show their colour's symbol on the top face; a material with a
// sprite shows it across a quad (blended, since sprites have see-through edges).
#include <array>
#include <vector>

#include "engine/gl/FrameDamage.h"
#include "engine/gl/Shader.h"
#include "engine/gl/StreamBuffer.h"
#include "engine/gl/Texture.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshGeometry.h"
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

    // Gathers and uploads what the scene shows through `camera`, drawn into `viewport`.
    void Prepare(const Camera& camera, const Scene& scene, ScreenRect viewport);
    // Adds to `damage` where the prepared frame differs from the one prepared before (all of
    // it after Forget), and remembers the prepared frame for the next comparison.
    void AddDamage(FrameDamage& damage);
    // The next comparison finds everything changed.
    void Forget() { _haveBefore = false; }
    // Draws the prepared frame into the bound framebuffer; depth is cleared by the caller.
    void Draw();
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
    void Upload();
    // Adds the box an instance covers on the screen (the whole frame when it reaches behind the
    // camera).
    void AddBox(const DrawnInstance& drawn, FrameDamage& damage) const;
    // Draws `count` instances of `kind` starting at instance `first` of the frame's buffer.
    // `sprites`: some instance of the run shows its material's sprite.
    void DrawRun(MeshKind kind, size_t first, size_t count, bool outline, bool sprites);
    // Draws `items` (uploaded from instance `first` on) in runs of one kind; returns the next.
    size_t DrawRuns(const std::vector<Item>& items, size_t first, bool outline);

    std::array<GpuMesh, MeshKindCount> _meshes;
    Shader _shader;
    Texture _symbols;
    StreamBuffer _instances{1};
    GLuint _frameInstances = 0;  // the buffer this frame's instances went to
    std::array<std::vector<Item>, MeshKindCount> _opaque;
    std::vector<Item> _outlines, _transparent;
    std::vector<GpuInstance> _frame;  // every instance of the frame, in draw order
    std::vector<DrawnInstance> _drawn, _drawnBefore;
    Uniforms _uniforms{}, _uniformsBefore{};
    bool _haveBefore = false;
    WorldStats _stats;
};

}  // namespace engine::gl
