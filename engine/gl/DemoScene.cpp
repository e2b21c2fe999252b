/*
 * Builds a fixed showcase scene in code: camera and light first, then a hexagon of cells,
 * hand-placed tile stacks, moving pieces and, last, the interface. The helpers create the mesh
 * objects and hand back a renderer, through which Build renames, scales or animates a piece. The
 * two behaviours keep no running state: each Update works out the pose from Time::Now() and the
 * values given at construction, so the motion does not depend on the frame rate and stands still
 * while the time scale is 0.
 */
#include "engine/gl/DemoScene.h"

#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/core/Time.h"
#include "engine/gl/DemoUi.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneManager.h"

namespace engine::gl::DemoScene {

namespace {

// Half the square root of 3: with this row distance all six neighbours of a cell lie exactly one
// unit away.
constexpr float RowStep = 0.8660254f;  // rows of pointy-top cells, one unit between flat sides

// Each step in r also shifts the cell half a unit along x, so the rows interlock: (1, 1) lies at x
// = 1.5, z = 0.866.
Vec3 CellPosition(int q, int r) {
    return {q + r * 0.5f, 0, r * RowStep};
}

// Hops a tile from one cell to another along an arc, turning it over on the way; loops.
class Hop final : public Behaviour {
public:
    Hop(Vec3 from, Vec3 to, float phase) : _from(from), _to(to), _phase(phase) {}
    void Update() override {
        // The fraction of the current hop: at 0.6 hops a second one takes about 1.67 s, then t
        // drops back to 0 and the tile starts again from _from. The phase is a head start in hops,
        // so 0.35 begins 35 % of the way along.
        float t = std::fmod(static_cast<float>(Time::Now()) * 0.6f + _phase, 1.0f);
        Vec3 p = Vec3::Lerp(_from, _to, t);
        // A parabola on top of the straight line: zero at both ends and highest at t = 0.5, where
        // it adds 1.6 * 0.25 * 4 * 0.5 = 0.8 units.
        p.y += 1.6f * t * (1 - t) * 4 * 0.5f;
        transform().SetPosition(p);
        transform().SetEulerAngles({180 * t, 0, 0});
    }

private:
    Vec3 _from, _to;
    float _phase;
};

// Turns its object about an axis at a steady rate, or circles a centre.
class Spin final : public Behaviour {
public:
    Spin(Vec3 axis, float degreesPerSecond, float orbitRadius = 0, Vec3 centre = {})
        : _axis(axis), _speed(degreesPerSecond), _radius(orbitRadius), _centre(centre) {}
    void Update() override {
        float angle = static_cast<float>(Time::Now()) * _speed;
        // A positive radius selects circling. The circle is always horizontal, the axis is then
        // unused and the object's rotation is left alone; at 120 degrees a second one lap takes 3
        // s.
        if (_radius > 0) {
            transform().SetPosition(
                _centre + Vec3{std::cos(angle * Deg2Rad), 0, std::sin(angle * Deg2Rad)} * _radius);
            return;
        }
        transform().SetLocalRotation(Quat::AngleAxis(angle, _axis));
    }

private:
    Vec3 _axis;
    float _speed, _radius;
    Vec3 _centre;
};

// The materials that the meshes of one scene share. A tile's colour number is its index in tiles,
// so the order must match PaletteColor.
struct Palette {
    std::shared_ptr<Material> cell;
    std::vector<std::shared_ptr<Material>> tiles;
};

MeshRenderer* AddMesh(Scene& scene, const std::string& name, MeshKind kind,
                      std::shared_ptr<Material> material, Vec3 position,
                      Transform* parent = nullptr) {
    GameObject* object = scene.Create(name, parent);
    object->transform().SetPosition(position);
    auto* renderer = object->AddComponent<MeshRenderer>();
    renderer->SetMesh(kind);
    renderer->SetSharedMaterial(std::move(material));
    return renderer;
}

// Tiles bottom first; returns the top tile.
MeshRenderer* AddStack(Scene& scene, const Palette& palette, Vec3 cell,
                       const std::vector<int>& colours, Transform* parent) {
    // Stays null for an empty colour list, so a caller that uses the result must pass at least one
    // colour. The colours index the palette unchecked and must be 0 to 5.
    MeshRenderer* top = nullptr;
    // Tiles are spaced 0.1 apart, the first 0.1 above the given point: three of them sit at 0.1,
    // 0.2 and 0.3.
    float height = 0.1f;
    for (size_t i = 0; i < colours.size(); ++i)
        top = AddMesh(scene, "Tile", MeshKind::HexTile, palette.tiles[colours[i]],
                      cell + Vec3{0, height + 0.1f * static_cast<float>(i), 0}, parent);
    return top;
}

void AddCameraAndLight(Scene& scene) {
    GameObject* cameraObject = scene.Create("Main Camera");
    // 18 units back from a point just below the board's centre, so the board sits in the space
    // the panels leave.
    cameraObject->transform().SetPosition({0, 13.8f, -12.4f});
    // Looking down at 50 degrees from a height of 13.8, the line of sight meets the ground after
    // 18 units, 11.6 further forward, near z = -0.83.
    cameraObject->transform().SetEulerAngles({50, 0, 0});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetMain(true);
    camera->SetFieldOfView(40);
    GameObject* sun = scene.Create("Sun");
    sun->transform().SetEulerAngles({55, -30, 0});
    sun->AddComponent<Light>();
}

}  // namespace

Color PaletteColor(int index) {
    static const Color colours[] = {Color::Hex(0xe8474c), Color::Hex(0xf6c343),
                                    Color::Hex(0x4cb86a), Color::Hex(0x3f7fe0),
                                    Color::Hex(0x9b5bd6), Color::Hex(0xf08a3c)};
    // The index wraps, so 6 gives the first colour again. It must not be negative, because the
    // remainder would be negative too.
    return colours[index % 6];
}

void Build(Scene& scene, int rings, int extraTiles) {
    AddCameraAndLight(scene);
    Palette palette{Material::Make("Cell", Color::Hex(0x8da0b8)), {}};
    for (int i = 0; i < 6; ++i)
        palette.tiles.push_back(Material::Make("Palette " + std::to_string(i), PaletteColor(i)));
    GameObject* board = scene.Create("Board");
    std::vector<Vec3> cells;
    for (int r = -rings; r <= rings; ++r)
        for (int q = -rings; q <= rings; ++q) {
            // Cuts the square of q and r down to a hexagon. With 3 rings the rows hold 4, 5, 6, 7,
            // 6, 5 and 4 cells, 37 in all.
            if (std::abs(q + r) > rings) continue;
            cells.push_back(CellPosition(q, r));
            AddMesh(scene, "Hex(" + std::to_string(q) + "," + std::to_string(r) + ")",
                    MeshKind::HexCell, palette.cell, cells.back(), &board->transform());
        }
    Transform* tiles = &scene.Create("Tiles")->transform();
    // The places of the stacks and single pieces are fixed, whatever the ring count; they reach
    // out to the second ring, so with fewer than 2 rings some would stand beside the board.
    AddStack(scene, palette, CellPosition(-1, -1), {0, 0, 3, 3, 3}, tiles);
    MeshRenderer* known = AddStack(scene, palette, CellPosition(1, -1), {1, 2, 2, 2}, tiles);
    known->gameObject().SetName(KnownTileName);
    AddStack(scene, palette, CellPosition(-2, 1), {4, 4, 5, 5, 5, 5}, tiles);
    AddStack(scene, palette, CellPosition(1, 1), {5, 1, 1}, tiles);
    AddStack(scene, palette, CellPosition(2, -2), {3, 0}, tiles);
    AddStack(scene, palette, CellPosition(-1, 2), {2, 4, 4}, tiles);
    // A picked-up stack: lifted, with its outline on.
    GameObject* carrier = scene.Create("Carrier");
    carrier->transform().SetPosition(CellPosition(0, -2) + Vec3{0, 0.45f, 0});
    MeshRenderer* lifted = AddStack(scene, palette, {}, {3, 3, 1, 1}, &carrier->transform());
    // AddStack returns just the top tile, so the whole stack is collected through its parent to
    // outline all of it.
    for (MeshRenderer* tile : carrier->GetComponentsInChildren<MeshRenderer>())
        tile->SetOutline(true);
    (void)lifted;
    // A tile hopping from one stack to the next.
    GameObject* hopper =
        &AddMesh(scene, "HopTile", MeshKind::HexTile, palette.tiles[5], {}, tiles)->gameObject();
    // Both ends are the next free place on a stack: three tiles on (1, 1) end at 0.3, so the hop
    // starts at 0.4, and six on (-2, 1) end at 0.6, so it lands at 0.7.
    hopper->AddComponent<Hop>(CellPosition(1, 1) + Vec3{0, 0.4f, 0},
                              CellPosition(-2, 1) + Vec3{0, 0.7f, 0}, 0.35f);
    // The ball with its spinning arrow, and a preview marker on an empty cell.
    MeshRenderer* ball =
        AddMesh(scene, "Ball", MeshKind::Ball, Material::Make("Ball", Color::Hex(0xf2f2f2)),
                CellPosition(2, 0) + Vec3{0, 0.5f, 0});
    ball->transform().SetLocalScale(Vec3::One() * 0.8f);
    GameObject* arrow = scene.Create("ArrowPivot");
    arrow->transform().SetPosition(CellPosition(2, 0) + Vec3{0, 1.2f, 0});
    MeshRenderer* arrowMesh =
        AddMesh(scene, "Arrow", MeshKind::Arrow, Material::Make("Arrow", Color::Hex(0xff4f7b)),
                CellPosition(2, 0) + Vec3{0, 1.2f, 0}, &arrow->transform());
    arrowMesh->gameObject().AddComponent<Spin>(Vec3::Up(), 90);
    AddMesh(scene, "PreviewMarker", MeshKind::PreviewMarker,
            Material::Make("Preview", Color::Hex(0xffffff, 0.8f), ShaderKind::Transparent),
            CellPosition(-2, 2) + Vec3{0, 0.12f, 0});
    // A star trail circling the board.
    GameObject* star = scene.Create("StarTrail");
    // The particle system sits on the same object as this behaviour, so its source moves round the
    // circle.
    star->AddComponent<Spin>(Vec3::Up(), 120, 2.6f, Vec3{0, 1.2f, 0});
    auto* trail = star->AddComponent<ParticleSystem>();
    trail->SetStartColor(Color::Hex(0xffe066));
    trail->SetLoop(true);
    trail->Play();
    // The benchmark's load: more tiles spread over the board, every fifth one hopping.
    for (int i = 0; i < extraTiles; ++i) {
        // Goes round the cells again and again, one level higher each time. With 37 cells, tile 40
        // goes to cell 3 at level 1, a height of 1.0. This needs at least one cell, so rings must
        // not be negative when extra tiles are asked for.
        Vec3 cell = cells[static_cast<size_t>(i) % cells.size()];
        float level = static_cast<float>(i / cells.size());
        MeshRenderer* tile = AddMesh(scene, "Load", MeshKind::HexTile, palette.tiles[i % 6],
                                     cell + Vec3{0, 0.9f + 0.1f * level, 0}, tiles);
        if (i % 5 == 0) {
            // The target is seven cells on in build order, wrapping at the end: tile 40 heads for
            // cell 47 % 37 = 10. As i is a multiple of 5 here, the phase is either 0 or 0.5, so
            // the load hops in two alternating groups.
            Vec3 next = cells[static_cast<size_t>(i + 7) % cells.size()];
            tile->gameObject().AddComponent<Hop>(cell + Vec3{0, 1, 0}, next + Vec3{0, 1, 0},
                                                 0.1f * static_cast<float>(i % 10));
        }
    }
    DemoUi::Build(scene);
}

void Register() {
    // The lambda is needed because default arguments are not part of a function's type; through it
    // the registered scene gets 3 rings and no extra tiles.
    SceneManager::Register(Name, [](Scene& scene) { Build(scene); });
}

}  // namespace engine::gl::DemoScene
