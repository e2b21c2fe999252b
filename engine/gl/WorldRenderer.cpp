/*
 * Turns the visible mesh renderers into instance records and draws them in batches from one shared
 * buffer. Prepare sorts them into resting, moving and transparent lists, lays these end to end in
 * that order, uploads them and notes the screen boxes of all but the resting ones. The draw calls
 * hold no pointers to instances: they find them by counting from the start of each list, so
 * filling and drawing must walk the lists alike. AddDamage compares the prepared frame with the
 * last and then swaps its lists away, so it takes one Prepare before each call.
 */
#include "engine/gl/WorldRenderer.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "engine/gl/ProceduralSprites.h"
#include "engine/gl/SpriteBook.h"
#include "engine/gl/TileSymbols.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

namespace engine::gl {

namespace {

// Attributes 0 to 2 advance per vertex, 3 to 9 per instance. uGrow scales the mesh about its own
// centre, before the model matrix, and is zero except for outlines. aParams.y blends between full
// brightness (0) and the computed light (1), so unlit instances need no program of their own.
const char* VertexBody = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec4 aParams;
layout(location = 9) in vec4 aSprite;
uniform mat4 uViewProjection;
uniform vec3 uCenter;
uniform vec3 uGrow;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
// Light per vertex: faces are flat, so it is the same as per fragment and much cheaper in
// software rendering; only the ball's shading becomes Gouraud.
out vec3 vLight;
out vec2 vUv;
out vec4 vColor;
out vec2 vParams;
out vec4 vSprite;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec3 local = uCenter + (aPosition - uCenter) * (vec3(1.0) + uGrow);
    vec3 n = normalize(mat3(model) * aNormal);
    vLight = mix(vec3(1.0), uAmbient + uLightColor * max(dot(n, uToLight), 0.0), aParams.y);
    vUv = aUv;
    vColor = aColor;
    vParams = aParams.xy;
    vSprite = aSprite;
    gl_Position = uViewProjection * model * vec4(local, 1.0);
}
)";

// A negative vUv.x turns both lookups off for that part of a mesh. The symbols lie side by side in
// one row: symbol 2 of 8 at vUv.x 0.5 reads u = 2.5 / 8 = 0.3125, and the clamp keeps filtering
// from picking up the neighbouring symbol. The mark is a darker shade on light colours and a paler
// one on dark: pure red has luma 0.299, so its mark is (1, 0.8, 0.8).
const char* FragmentBody = R"(
uniform sampler2D uSymbols;
uniform sampler2D uSprites;
uniform float uSymbolCount;
// Which texture lookups this run may need at all (a run that needs neither draws with the
// plain program instead).
uniform bool uWithSymbols;
uniform bool uWithSprites;
in vec3 vLight;
in vec2 vUv;
in vec4 vColor;
in vec2 vParams;
in vec4 vSprite;
out vec4 fragColor;
void main() {
    vec4 color = vColor;
    if (uWithSprites && vSprite.z > vSprite.x && vUv.x >= 0.0)
        color *= texture(uSprites, mix(vSprite.xy, vSprite.zw, vUv));
    vec3 base = color.rgb;
    if (uWithSymbols && vParams.x >= 0.0 && vUv.x >= 0.0) {
        float mask = texture(uSymbols, vec2((vParams.x + clamp(vUv.x, 0.02, 0.98)) / uSymbolCount, vUv.y)).r;
        float luma = dot(base, vec3(0.299, 0.587, 0.114));
        vec3 mark = luma > 0.5 ? base * 0.35 : mix(base, vec3(1.0), 0.8);
        base = mix(base, mark, mask);
    }
    fragColor = vec4(base * vLight, color.a);
}
)";

// The same surfaces without the texture lookups, for runs that show neither a symbol nor a
// sprite: a software GL (llvmpipe) runs the lookups behind these branches for every fragment,
// taken or not, so most of the world (plates, markers, outlines) draws cheaper with a program
// that has none. The colour comes out as the full program gives it with its branches off.
const char* PlainFragmentBody = R"(
in vec3 vLight;
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vec4(vColor.rgb * vLight, vColor.a);
}
)";

// Tiles first: they hide most of the plates under them.
constexpr MeshKind OpaqueOrder[] = {MeshKind::HexTile,       MeshKind::Ball,   MeshKind::Arrow,
                                    MeshKind::Butterfly,     MeshKind::Hammer, MeshKind::Coin,
                                    MeshKind::PreviewMarker, MeshKind::Quad,   MeshKind::HexCell};

// Must agree with the fragment shader's own test (z > x): if this said no for an instance that has
// a sprite, its run could go to the plain program and lose the picture.
template <class ItemT>
bool HasSprite(const ItemT& item) {
    return item.instance.sprite[2] > item.instance.sprite[0];
}

void Store(float (&out)[4], Color c) {
    out[0] = c.r, out[1] = c.g, out[2] = c.b, out[3] = c.a;
}

}  // namespace

// Builds one vertex array per mesh kind, indexed by the kind's number. Mesh data is uploaded once
// here; the instance attributes are merely switched on, since their buffer and offset change from
// draw to draw and DrawRun sets them. Needs a current context.
WorldRenderer::WorldRenderer()
    : _shader("world", VertexBody, FragmentBody),
      _plain("world-plain", VertexBody, PlainFragmentBody) {
    _symbols.Upload(ProceduralSprites::SymbolAtlas(), 1, true);
    for (int k = 0; k < MeshKindCount; ++k) {
        MeshData data = MeshGeometry::ForKind(static_cast<MeshKind>(k));
        GpuMesh& mesh = _meshes[k];
        Bounds bounds = data.LocalBounds();
        mesh.center = bounds.center;
        mesh.extents = bounds.extents;
        // Grow every axis by the same distance, however thin the mesh is along it.
        Vec3 half = Vec3::Max(bounds.extents, Vec3(0.01f, 0.01f, 0.01f));
        // The shader multiplies by 1 + grow, so the distance is divided by the half extent: 0.035
        // / 0.5 = 0.07 takes a half extent of 0.5 to 0.535. The floor of 0.01 above keeps the
        // division finite for a flat mesh.
        mesh.grow = {OutlineWidth / half.x, OutlineWidth / half.y, OutlineWidth / half.z};
        mesh.indexCount = static_cast<GLsizei>(data.indices.size());
        gl::GenVertexArrays(1, &mesh.vao);
        gl::BindVertexArray(mesh.vao);
        gl::GenBuffers(1, &mesh.vertices);
        gl::BindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
        gl::BufferData(GL_ARRAY_BUFFER,
                       static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                       data.vertices.data(), GL_STATIC_DRAW);
        auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
        gl::EnableVertexAttribArray(0);
        gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                                reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        gl::EnableVertexAttribArray(1);
        gl::VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                                reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        gl::EnableVertexAttribArray(2);
        gl::VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                                reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
        gl::GenBuffers(1, &mesh.indices);
        // The element buffer binding is stored in the vertex array itself, so this must happen
        // while mesh.vao is bound; DrawRun then gets the indices by binding the array alone.
        gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
        gl::BufferData(GL_ELEMENT_ARRAY_BUFFER,
                       static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint16_t)),
                       data.indices.data(), GL_STATIC_DRAW);
        // A divisor of 1 moves these on once per instance instead of once per vertex. They are the
        // four model columns (3 to 6), the colour, the params and the sprite.
        for (int a = 3; a <= 9; ++a) {
            gl::EnableVertexAttribArray(static_cast<GLuint>(a));
            gl::VertexAttribDivisor(static_cast<GLuint>(a), 1);
        }
    }
    gl::BindVertexArray(0);
}

// The GL context must still be current when this runs.
WorldRenderer::~WorldRenderer() {
    for (GpuMesh& mesh : _meshes) {
        gl::DeleteBuffers(1, &mesh.vertices);
        gl::DeleteBuffers(1, &mesh.indices);
        gl::DeleteVertexArrays(1, &mesh.vao);
    }
}

// Clearing keeps the vectors' capacity, so a steady scene does not allocate again each frame.
// `first` stays stale until Append sets it.
void WorldRenderer::Group::Clear() {
    for (auto& list : opaque) list.clear();
    outlines.clear();
}

// Any changed byte in the instance or its outline starts the count again. A renderer first seen in
// gather 1 has a count of 0 there and reaches 10 in gather 11, if nothing changed between; that is
// the first time it counts as resting. The count stops at StillFrames.
bool WorldRenderer::AtRest(const MeshRenderer* renderer, const GpuInstance& item,
                           const GpuInstance& outline) {
    auto [at, added] = _motion.try_emplace(renderer);
    Motion& motion = at->second;
    if (added || !SameBytes(motion.instance, item) || !SameBytes(motion.outline, outline)) {
        motion.instance = item;
        motion.outline = outline;
        motion.stillFrames = 0;
    } else if (motion.stillFrames < StillFrames) {
        ++motion.stillFrames;
    }
    motion.seenAt = _gathers;
    return motion.stillFrames >= StillFrames;
}

// Sorts each visible renderer into the lists and orders them for drawing. A hidden renderer is
// skipped before AtRest sees it, so its motion record is dropped below and it counts from zero
// when it shows again.
void WorldRenderer::Gather(const Camera& camera, const Scene& scene) {
    _resting.Clear();
    _moving.Clear();
    _transparent.clear();
    ++_gathers;
    Vec3 eye = camera.transform().Position(), forward = camera.transform().Forward();
    for (MeshRenderer* renderer : _renderers.Of(scene)) {
        if (!renderer->IsVisible()) continue;
        const Material& material = *renderer->SharedMaterial();
        MeshKind kind = renderer->GetMesh()->kind;
        Item item{kind, 0, renderer->SortingOrder(), {}};
        Mat4 model = renderer->transform().LocalToWorld();
        std::memcpy(item.instance.model, model.m.data(), sizeof item.instance.model);
        // Distance along the view direction of the model's origin, not of the mesh's nearest
        // point; both depth sorts use it.
        item.depth = Vec3::Dot(model.MultiplyPoint3x4(Vec3::Zero()) - eye, forward);
        Store(item.instance.color, material.color);
        bool lit = material.shader == ShaderKind::Lit;
        int symbol = kind == MeshKind::HexTile ? SymbolFor(material) : -1;
        item.instance.params[0] = static_cast<float>(symbol);
        item.instance.params[1] = lit ? 1.0f : 0.0f;
        // A sprite on a quad (an icon in the world) has see-through edges: it is blended.
        bool sprite = !material.texture.empty();
        // The fallback has u1 below u0, which HasSprite and the shader both read as no sprite.
        UvRect uv = sprite ? SpriteBook::Find(material.texture) : UvRect{0, 0, -1, -1};
        item.instance.sprite[0] = uv.u0, item.instance.sprite[1] = uv.v0;
        item.instance.sprite[2] = uv.u1, item.instance.sprite[3] = uv.v1;
        // A colour alpha just under 1 still counts as opaque, so a rounding error does not push a
        // solid surface into the blended pass.
        bool blended =
            sprite || material.shader == ShaderKind::Transparent || material.color.a < 0.999f;
        // Starts as a copy so that it shares the surface's model matrix, kind and depth; the
        // fields set below make it a flat, unlit colour without symbol or sprite.
        Item outline = item;
        if (renderer->Outline()) {
            Store(outline.instance.color, renderer->OutlineColor());
            outline.instance.params[0] = -1;
            outline.instance.params[1] = 0;
            outline.instance.sprite[2] = -1;
        }
        // Without an outline a zeroed instance stands in, so the byte comparison in AtRest has
        // fixed contents, and switching the outline on or off counts as a change.
        GpuInstance shownOutline = renderer->Outline() ? outline.instance : GpuInstance{};
        // AtRest is asked for blended surfaces too: the surface goes to the transparent list
        // whatever the answer, but its outline still belongs to one of the two groups.
        Group& group = AtRest(renderer, item.instance, shownOutline) ? _resting : _moving;
        (blended ? _transparent : group.opaque[static_cast<int>(kind)]).push_back(item);
        if (renderer->Outline()) group.outlines.push_back(outline);
    }
    // Renderers gone from the scene are forgotten (their address may come back as another).
    std::erase_if(_motion, [this](const auto& entry) { return entry.second.seenAt != _gathers; });
    // DrawRuns makes one draw per stretch of equal kinds, so outlines grouped by kind take the
    // fewest draws.
    auto byKind = [](const Item& a, const Item& b) { return a.kind < b.kind; };
    auto nearFirst = [](const Item& a, const Item& b) { return a.depth < b.depth; };
    for (Group* group : {&_resting, &_moving}) {
        std::stable_sort(group->outlines.begin(), group->outlines.end(), byKind);
        for (auto& list : group->opaque) std::sort(list.begin(), list.end(), nearFirst);
    }
    // Sorting order decides first, then the farthest goes first, as blending needs. Full ties keep
    // the order of the scene list, so they do not swap from frame to frame. Kinds may alternate
    // here: quad, coin, quad takes three draws.
    std::stable_sort(_transparent.begin(), _transparent.end(), [](const Item& a, const Item& b) {
        return a.order != b.order ? a.order < b.order : a.depth > b.depth;
    });
}

// The order of pushes here is a contract with DrawGroup, which steps through OpaqueOrder and then
// the outlines by counts alone. _frame and _drawn grow together, so one index serves both.
void WorldRenderer::Append(Group& group, std::vector<DrawnInstance>* also) {
    group.first = _frame.size();
    auto add = [&](const Item& item, Pass pass) {
        _frame.push_back(item.instance);
        DrawnInstance drawn{item.instance, static_cast<uint32_t>(item.kind), pass};
        _drawn.push_back(drawn);
        if (also) also->push_back(drawn);
    };
    for (MeshKind kind : OpaqueOrder) {
        for (const Item& item : group.opaque[static_cast<int>(kind)]) add(item, Pass::Opaque);
        _stats.instances += static_cast<int>(group.opaque[static_cast<int>(kind)].size());
        _stats.drawCalls += group.opaque[static_cast<int>(kind)].empty() ? 0 : 1;
    }
    for (const Item& item : group.outlines) add(item, Pass::Outline);
    _stats.outlines += static_cast<int>(group.outlines.size());
}

// Resting comes first so that everything from _moving.first to the end is what DrawMoving may
// draw, and _reach can cover just that tail.
void WorldRenderer::Upload() {
    _frame.clear();
    _drawn.clear();
    _restingDrawn.clear();
    _stats = {};
    Append(_resting, &_restingDrawn);
    Append(_moving, nullptr);
    _transparentFirst = _frame.size();
    for (const Item& item : _transparent) {
        _frame.push_back(item.instance);
        _drawn.push_back({item.instance, static_cast<uint32_t>(item.kind), Pass::Transparent});
    }
    _stats.transparent = static_cast<int>(_transparent.size());
    _stats.instances += _stats.transparent;
    // Adds one for each start of a new kind: kinds A, A, B, A count as three draws. This matches
    // how DrawRuns splits its runs when nothing is left out by a scissor box.
    for (const Group* group : {&_resting, &_moving})
        for (size_t i = 0; i < group->outlines.size(); ++i)
            _stats.drawCalls += i == 0 || group->outlines[i].kind != group->outlines[i - 1].kind;
    for (size_t i = 0; i < _transparent.size(); ++i)
        _stats.drawCalls += i == 0 || _transparent[i].kind != _transparent[i - 1].kind;
    _frameInstances = _instances.Upload(_frame.data(), _frame.size() * sizeof(GpuInstance));
}

// Projects the eight corners of the mesh's local box, enlarged for an outline as the shader
// enlarges it, and takes their extremes. Uses the matrix and viewport in _uniforms, so Prepare
// must have filled them. On false the box may be half filled and must not be used.
bool WorldRenderer::ScreenBox(const DrawnInstance& drawn, float (&box)[4]) const {
    const GpuMesh& mesh = _meshes[drawn.kind];
    Vec3 half = mesh.extents;
    if (drawn.pass == Pass::Outline)
        half = {half.x * (1 + mesh.grow.x), half.y * (1 + mesh.grow.y), half.z * (1 + mesh.grow.z)};
    Mat4 model, viewProjection;
    std::memcpy(model.m.data(), drawn.instance.model, sizeof drawn.instance.model);
    std::memcpy(viewProjection.m.data(), _uniforms.viewProjection, sizeof _uniforms.viewProjection);
    Mat4 toClip = viewProjection * model;
    const ScreenRect& view = _uniforms.viewport;
    // Starts inside out, so the first corner sets all four sides.
    box[0] = box[1] = std::numeric_limits<float>::max();
    box[2] = box[3] = std::numeric_limits<float>::lowest();
    for (int corner = 0; corner < 8; ++corner) {
        // Each bit of `corner` picks the sign of one axis: 5 is binary 101, giving +x, -y, +z.
        Vec3 p = mesh.center + Vec3(corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y,
                                    corner & 4 ? half.z : -half.z);
        Vec4 clip = toClip * Vec4(p.x, p.y, p.z, 1);
        // Dividing by a w near zero or below it would throw the point far off or mirror it, so one
        // such corner gives up the whole box.
        if (clip.w < 1e-4f) return false;
        // Maps -1..1 to the viewport: 0.5 in a viewport 800 wide starting at 0 gives (0.25 + 0.5)
        // * 800 = 600.
        float x = view.x + (clip.x / clip.w * 0.5f + 0.5f) * view.width;
        float y = view.y + (clip.y / clip.w * 0.5f + 0.5f) * view.height;
        box[0] = std::min(box[0], x), box[1] = std::min(box[1], y);
        box[2] = std::max(box[2], x), box[3] = std::max(box[3], y);
    }
    return true;
}

void WorldRenderer::AddBox(const DrawnInstance& drawn, FrameDamage& damage) const {
    float box[4];
    if (!ScreenBox(drawn, box)) return damage.AddAll();
    damage.Add(box[0], box[1], box[2], box[3]);
}

// Reads _drawn, so it has to run before AddDamage swaps that list for the previous frame's.
void WorldRenderer::FindReach() {
    _reach.clear();
    for (size_t i = _moving.first; i < _drawn.size(); ++i) {
        std::array<float, 4>& box = _reach.emplace_back();
        float found[4];
        if (ScreenBox(_drawn[i], found)) {
            std::copy(std::begin(found), std::end(found), box.begin());
        } else {
            // A box without bounds passes each comparison in Reaches, so an instance that crosses
            // the camera plane is not left out.
            constexpr float far = std::numeric_limits<float>::max();
            box = {-far, -far, far, far};
        }
    }
}

// `index` must be at least _moving.first: a resting instance has no entry in _reach, and the
// unsigned subtraction would wrap.
bool WorldRenderer::Reaches(size_t index, const PixelRect& box) const {
    // As the damage does: rasterisation reaches half a pixel past a shape, one more is spare.
    constexpr float margin = FrameDamage::Margin;
    const std::array<float, 4>& r = _reach[index - _moving.first];
    return r[2] + margin > static_cast<float>(box.x) &&
           r[0] - margin < static_cast<float>(box.x + box.width) &&
           r[3] + margin > static_cast<float>(box.y) &&
           r[1] - margin < static_cast<float>(box.y + box.height);
}

// The matrix, light and viewport affect every pixel of the world, so a change in them damages
// everything without comparing instances.
void WorldRenderer::AddDamage(FrameDamage& resting, FrameDamage& frame) {
    if (!_haveBefore || !SameBytes(_uniforms, _uniformsBefore)) {
        resting.AddAll();
        frame.AddAll();
    } else {
        AddChangedDraws<DrawnInstance>(_restingBefore, _restingDrawn, SameBytes<DrawnInstance>,
                                       [&](const DrawnInstance& drawn) { AddBox(drawn, resting); });
        // Each in a box of its own: things that change far apart (two pulsing markers at either
        // side of the board) need not redraw all that lies between them.
        AddChangedDraws<DrawnInstance>(_drawnBefore, _drawn, SameBytes<DrawnInstance>,
                                       [&](const DrawnInstance& drawn) {
                                           AddBox(drawn, frame);
                                           frame.Close();
                                       });
    }
    // Swapping hands over the lists without copying; Upload clears the old contents before it
    // fills them again.
    _restingBefore.swap(_restingDrawn);
    _drawnBefore.swap(_drawn);
    _uniformsBefore = _uniforms;
    _haveBefore = true;
}

// Trims the run from both ends but not in the middle, since one draw needs consecutive instances:
// with reach no, yes, no, yes, no it draws three, starting at the second.
void WorldRenderer::DrawRun(MeshKind kind, size_t first, size_t count, bool outline, bool sprites,
                            const PixelRect* within) {
    if (within) {
        // Left out, an instance that cannot reach the scissor box changes no pixel of it.
        for (; count > 0 && !Reaches(first, *within); ++first) --count;
        while (count > 0 && !Reaches(first + count - 1, *within)) --count;
    }
    if (count == 0) return;
    const GpuMesh& mesh = _meshes[static_cast<int>(kind)];
    gl::BindVertexArray(mesh.vao);
    // Each pointer call below captures the buffer bound at that moment, so this bind must come
    // before them.
    gl::BindBuffer(GL_ARRAY_BUFFER, _frameInstances);
    auto stride = static_cast<GLsizei>(sizeof(GpuInstance));
    // The draw call takes no first instance, so the attribute pointers start at it instead. An
    // instance is 28 floats, 112 bytes: for first = 3 the base is 336 and the second model column
    // starts at 352.
    size_t base = first * sizeof(GpuInstance);
    for (int column = 0; column < 4; ++column)
        gl::VertexAttribPointer(static_cast<GLuint>(3 + column), 4, GL_FLOAT, GL_FALSE, stride,
                                reinterpret_cast<void*>(base + column * 4 * sizeof(float)));
    gl::VertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(base + offsetof(GpuInstance, color)));
    gl::VertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(base + offsetof(GpuInstance, params)));
    gl::VertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(base + offsetof(GpuInstance, sprite)));
    // The choice is made for the whole run; within it the shader still checks each instance for a
    // symbol or sprite.
    const bool symbols = !outline && kind == MeshKind::HexTile;
    Shader& shader = symbols || sprites ? _shader : _plain;
    if (&shader != _inUse) shader.Use(), _inUse = &shader;
    shader.Set("uCenter", mesh.center);
    // The program keeps its uniforms between draws, so zero has to be set again after an outline.
    shader.Set("uGrow", outline ? mesh.grow : Vec3::Zero());
    // The plain program does not declare these two.
    if (&shader == &_shader) {
        shader.Set("uWithSymbols", symbols ? 1 : 0);
        shader.Set("uWithSprites", sprites ? 1 : 0);
    }
    gl::DrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr,
                              static_cast<GLsizei>(count));
}

// `i` walks the items and `first` the buffer, both by the full run length, even where DrawRun
// trims its own copies. One sprite in a run is enough to need the full program, and outlines never
// ask for it.
size_t WorldRenderer::DrawRuns(const std::vector<Item>& items, size_t first, bool outline,
                               const PixelRect* within) {
    for (size_t i = 0; i < items.size();) {
        size_t run = 1;
        bool sprites = HasSprite(items[i]);
        for (; i + run < items.size() && items[i + run].kind == items[i].kind; ++run)
            sprites = sprites || HasSprite(items[i + run]);
        DrawRun(items[i].kind, first, run, outline, sprites && !outline, within);
        first += run;
        i += run;
    }
    return first;
}

// Gather and Upload fix the instance order, then the uniforms are filled, and FindReach comes last
// because it needs both.
void WorldRenderer::Prepare(const Camera& camera, const Scene& scene, ScreenRect viewport) {
    Gather(camera, scene);
    Upload();
    Vec3 toLight = Vec3(-0.35f, 1.0f, -0.55f).Normalized();
    Color lightColor{0.62f, 0.62f, 0.6f}, ambient{0.5f, 0.5f, 0.55f};
    // The first light of the scene's walk, as FindObjectOfType finds it, without the walk.
    const std::vector<Light*>& lights = _lights.Of(scene);
    if (const Light* light = lights.empty() ? nullptr : lights.front()) {
        // The shader wants the direction towards the light, hence the minus.
        toLight = -light->Direction().Normalized();
        Color c = light->GetColor();
        float k = light->Intensity();
        // Intensity scales the direct light but not the ambient term.
        lightColor = {c.r * k, c.g * k, c.b * k};
        ambient = light->Ambient();
    }
    Mat4 viewProjection = camera.ProjectionMatrix() * camera.WorldToCameraMatrix();
    std::memcpy(_uniforms.viewProjection, viewProjection.m.data(), sizeof _uniforms.viewProjection);
    _uniforms.toLight = toLight;
    _uniforms.lightColor = Vec3(lightColor.r, lightColor.g, lightColor.b);
    _uniforms.ambient = Vec3(ambient.r, ambient.g, ambient.b);
    _uniforms.viewport = viewport;
    FindReach();
}

// Sets up both programs, since DrawRun may switch between them at any run. The loop ends with
// _shader in use; _inUse and the Set calls after it rely on that order.
void WorldRenderer::BeginDraw() {
    Mat4 viewProjection;
    std::memcpy(viewProjection.m.data(), _uniforms.viewProjection, sizeof _uniforms.viewProjection);
    for (Shader* shader : {&_plain, &_shader}) {
        shader->Use();
        shader->Set("uViewProjection", viewProjection);
        shader->Set("uToLight", _uniforms.toLight);
        shader->Set("uLightColor", _uniforms.lightColor);
        shader->Set("uAmbient", _uniforms.ambient);
    }
    _inUse = &_shader;
    _shader.Set("uSymbolCount", static_cast<float>(ProceduralSprites::SymbolCount));
    _shader.Set("uSymbols", 2);
    _shader.Set("uSprites", 0);  // the renderer keeps the sprite atlas there
    _symbols.Bind(2);

    // Set in full rather than assumed, because other drawing may have changed it in between.
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LEQUAL);
    gl::DepthMask(GL_TRUE);
    gl::Enable(GL_CULL_FACE);
    // Our triangles turn so that (b - a) x (c - a) points outward; through the left-handed view
    // and projection that is clockwise on the screen.
    gl::FrontFace(GL_CW);
    gl::CullFace(GL_BACK);
    gl::Disable(GL_BLEND);
}

// Unbinding the vertex array keeps later index buffer binds from altering the last mesh drawn.
void WorldRenderer::EndDraw() {
    gl::Disable(GL_CULL_FACE);
    gl::BindVertexArray(0);
}

// `next` moves on by the full count of each kind, empty or not, and so ends at the group's first
// outline.
void WorldRenderer::DrawGroup(const Group& group, const PixelRect* within) {
    size_t next = group.first;
    for (MeshKind kind : OpaqueOrder) {
        size_t count = group.opaque[static_cast<int>(kind)].size();
        DrawRun(kind, next, count, false, false, within);
        next += count;
    }
    // With front faces culled, the enlarged mesh shows its back faces, which the surface in front
    // hides except for a rim.
    gl::CullFace(GL_FRONT);
    DrawRuns(group.outlines, next, true, within);
    gl::CullFace(GL_BACK);
}

// Passes no box, because Reaches has no entries for this group.
void WorldRenderer::DrawResting() {
    BeginDraw();
    DrawGroup(_resting, nullptr);
    EndDraw();
}

void WorldRenderer::DrawMoving(const PixelRect& within) {
    bool any = false;
    // Counts by _frame, as _drawn may already have been swapped by AddDamage. Returning here
    // leaves the GL state untouched.
    for (size_t i = _moving.first; i < _frame.size() && !any; ++i) any = Reaches(i, within);
    if (!any) return;
    BeginDraw();
    DrawGroup(_moving, &within);
    gl::Enable(GL_BLEND);
    // Alpha has its own factors so that blending keeps an opaque target opaque: 0.5 over 1 gives
    // 0.5 + 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent surfaces are tested against the opaque depth but do not write their own, so they
    // cannot cut each other out.
    gl::DepthMask(GL_FALSE);
    DrawRuns(_transparent, _transparentFirst, false, &within);
    // Depth clears obey this mask too, so leaving it off would make a later clear do nothing.
    gl::DepthMask(GL_TRUE);
    gl::Disable(GL_BLEND);
    EndDraw();
}

}  // namespace engine::gl
