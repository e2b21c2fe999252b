/*
 * Builds the board's template objects in code: cell, plain tile, butterfly tile, ball and
 * butterfly. InstallBoardContent sets the palette, lets CreateBoardTemplates make the materials
 * and templates, then hands templates to the grid and the tile manager. Each template's builder
 * stores pointers to the children it creates in the component's public fields, so the hierarchy
 * and those fields have to change together. The two hexagonal tiles share BuildJellyBody; the ball
 * is rigid and has its own setup.
 */
#include "game/board/BoardTemplates.h"

#include "engine/physics/HexPrismCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/SpringJoint.h"
#include "game/board/Butterfly.h"
#include "game/board/ButterflyTile.h"
#include "game/board/GridService.h"
#include "game/board/HexTileBase.h"
#include "game/board/ImmovableBallTile.h"
#include "game/board/Layers.h"
#include "game/level/ColorCodes.h"
#include "game/spawn/HexTileManager.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::MeshKind;
using engine::MeshRenderer;
using engine::Quat;
using engine::Vec3;

namespace {

using MaterialPtr = std::shared_ptr<Material>;

// 1 / sqrt(3), the distance from the centre to a corner, which is the measure the prism colliders
// take.
constexpr float InverseSqrt3 = 0.57735027f;  // a hexagon 1 across its flats
constexpr float PlateHeight = 0.13f;         // the cell mesh at the default holder height
constexpr float BodyAcross = 0.9f;           // a tile's footprint within its cell
constexpr float BodyScaleY = 0.75f;          // the tile mesh is 0.1 high: 0.075 per unit height
constexpr float MeshHeight = 0.1f;           // of the HexTile and HexCell meshes
constexpr float BallSize = 0.6f;             // the ball fills a double slot of 0.3 tiles

// Turns a z-up pivot's local z, and a bone's, to world up; x-up for bone 0.
const Quat ZUp = Quat::FromToRotation(Vec3::Forward(), Vec3::Up());
const Quat XUp = Quat::FromToRotation(Vec3::Right(), Vec3::Up());

GameObject& Child(GameObject& parent, const char* name, Vec3 localPosition = Vec3::Zero()) {
    GameObject* child = parent.scene().Create(name, &parent.transform());
    child->transform().SetLocalPosition(localPosition);
    return *child;
}

MeshRenderer* AddRenderer(GameObject& object, MeshKind kind, MaterialPtr material) {
    auto* renderer = object.AddComponent<MeshRenderer>();
    renderer->SetMesh(kind);
    renderer->SetSharedMaterial(std::move(material));
    return renderer;
}

// A y-up mesh under a z-up pivot: the pivot's z scale is the mesh's height.
GameObject& UprightMesh(GameObject& zUpPivot, const char* name) {
    GameObject& mesh = Child(zUpPivot, name);
    // Undoes the pivot's ZUp, so the mesh stands upright while its own y runs along the pivot's z:
    // a pivot z scale of 2 doubles the height and leaves the footprint alone.
    mesh.transform().SetLocalRotation(ZUp.Inverse());
    return mesh;
}

struct CellLook {
    MaterialPtr plate, preview, highlight;
};

void BuildCell(GameObject& cell, const CellLook& look) {
    cell.SetLayer(TileBaseLayer);
    auto* base = cell.AddComponent<HexTileBase>();
    auto* collider = cell.AddComponent<engine::HexPrismCollider>();
    collider->SetCircumradius(InverseSqrt3);
    collider->SetHeight(PlateHeight);
    // Raised by half the height, 0.065, so that the prism spans 0 to 0.13, from the cell's origin
    // to the plate's top.
    collider->SetCenter({0, PlateHeight / 2, 0});
    base->hexCollider = collider;

    GameObject& pivot = Child(cell, "HexMesh");
    pivot.transform().SetLocalRotation(ZUp);
    base->hexMesh = &pivot.transform();
    base->hexRenderer = AddRenderer(UprightMesh(pivot, "Plate"), MeshKind::HexCell, look.plate);
    base->placePoint = &Child(cell, "PlacePoint", {0, PlateHeight, 0}).transform();

    GameObject& preview = Child(cell, "NextPreview", {0, PlateHeight + 0.01f, 0});
    preview.transform().SetLocalScale(Vec3::One() * 0.5f);
    base->nextPreview = AddRenderer(preview, MeshKind::PreviewMarker, look.preview);
    preview.SetActive(false);

    GameObject& target = Child(cell, "TargetImage", {0, PlateHeight + 0.005f, 0});
    // The cell mesh is 0.1 high, so a y scale of 0.1 leaves a sheet 0.01 thick, slightly narrower
    // than the plate and lifted 0.005 off it.
    target.transform().SetLocalScale({0.96f, 0.1f, 0.96f});
    AddRenderer(target, MeshKind::HexCell, look.highlight);
    base->targetImage = &target;
}

// The soft body: a kinematic anchor on the tile, two rig bodies on springs to it, bone 0 on the
// first and bone 1 on the second; the body mesh and the tile's own collider ride on bone 1.
GameObject& BuildJellyBody(GameObject& tile, HexTile& hexTile, MaterialPtr material) {
    auto* anchor = tile.AddComponent<engine::Rigidbody>();
    // Kinematic, so it goes where the tile goes and the springs cannot pull the tile itself.
    anchor->SetKinematic(true);
    anchor->SetUseGravity(false);
    auto* jelly = tile.AddComponent<JellyTile>();
    hexTile.jellyTile = jelly;
    GameObject* rigs[2] = {&Child(tile, "JellyRig0"), &Child(tile, "JellyRig1")};
    // jellyRigs, rigColliders and, further down, bones are filled in the same order, so one index
    // means the same rig in all three.
    for (GameObject* rig : rigs) {
        rig->SetLayer(JellyLayer);
        auto* body = rig->AddComponent<engine::Rigidbody>();
        body->SetKinematic(true);  // until the tile manager turns jelly on
        body->SetUseGravity(false);
        body->SetDrag(2);
        auto* joint = rig->AddComponent<engine::SpringJoint>();
        joint->SetConnectedBody(anchor);
        // Child put the rig at the tile's origin, so this anchor is zero and the spring draws the
        // rig back there. A rig created at another local position would come to rest at that
        // position instead.
        joint->SetConnectedAnchor(rig->transform().LocalPosition());
        joint->SetSpring(300);
        joint->SetDamper(6);
        auto* collider = rig->AddComponent<engine::SphereCollider>();
        collider->SetRadius(0.25f);
        jelly->jellyRigs.push_back(body);
        jelly->rigColliders.push_back(collider);
    }
    GameObject& bone0 = Child(*rigs[0], "Bone0");
    bone0.transform().SetLocalRotation(XUp);
    GameObject& bone1 = Child(*rigs[1], "Bone1");
    // UprightMesh below cancels exactly this rotation; with another one here the body would stand
    // tilted.
    bone1.transform().SetLocalRotation(ZUp);
    jelly->bones = {&bone0.transform(), &bone1.transform()};

    GameObject& body = UprightMesh(bone1, "Body");
    body.SetLayer(TileLayer);
    // Given in bone 1's axes, where z is up: 0.1 * 0.75 / 2 = 0.0375 downwards centres the body,
    // 0.075 high, on the bone.
    body.transform().SetLocalPosition({0, 0, -MeshHeight * BodyScaleY / 2});
    body.transform().SetLocalScale({BodyAcross, BodyScaleY, BodyAcross});
    hexTile.tileRenderer = AddRenderer(body, MeshKind::HexTile, std::move(material));
    auto* collider = body.AddComponent<engine::HexPrismCollider>();
    collider->SetCircumradius(InverseSqrt3);
    // Sizes are those of the unscaled mesh, because the collider sits on the same scaled object as
    // the renderer: the height of 0.1 becomes 0.075 and the width of 1 becomes 0.9.
    collider->SetHeight(MeshHeight);
    collider->SetCenter({0, MeshHeight / 2, 0});
    hexTile.tileCollider = collider;
    return body;
}

// Floats over the stack; the mesh points down and spins about its own length.
TileArrow* BuildArrow(GameObject& tile, MaterialPtr material) {
    GameObject& object = Child(tile, "Arrow");
    auto* arrow = object.AddComponent<TileArrow>();
    GameObject& pivot = Child(object, "ArrowPivot");
    GameObject& mesh = Child(pivot, "ArrowMesh", {0, 0.3f, 0});
    // Turns the mesh's x axis to point down. The mesh sits straight above the pivot, at x and z 0,
    // so turning the pivot about y spins it in place.
    mesh.transform().SetLocalRotation(Quat::FromToRotation(Vec3::Right(), Vec3::Down()));
    mesh.transform().SetLocalScale(Vec3::One() * 0.4f);
    AddRenderer(mesh, MeshKind::Arrow, std::move(material));
    arrow->arrowPivot = &pivot.transform();
    arrow->arrowMesh = &mesh.transform();
    return arrow;
}

void BuildHexTile(GameObject& tile, MaterialPtr material) {
    // The tile component is added before the body is built, because BuildJellyBody writes the
    // jelly, renderer and collider pointers into it.
    BuildJellyBody(tile, *tile.AddComponent<HexTile>(), std::move(material));
}

void BuildButterflyTile(GameObject& tile, MaterialPtr material, MaterialPtr emblem,
                        MaterialPtr arrow) {
    auto* butterflyTile = tile.AddComponent<ButterflyTile>();
    GameObject& body = BuildJellyBody(tile, *butterflyTile, std::move(material));
    // A child of the body, so it moves with bone 1 and takes the body's scale: its height of 0.101
    // lies just above the mesh's top at 0.1, and its 0.7 across comes to 0.7 * 0.9 = 0.63.
    GameObject& mark = Child(body, "Emblem", {0, MeshHeight + 0.001f, 0});
    mark.transform().SetLocalScale({0.7f, 1, 0.7f});
    AddRenderer(mark, MeshKind::Butterfly, std::move(emblem));
    butterflyTile->arrow = BuildArrow(tile, std::move(arrow));
}

void BuildBallTile(GameObject& tile, MaterialPtr material, MaterialPtr arrow) {
    auto* ball = tile.AddComponent<ImmovableBallTile>();
    ball->jellyTile = tile.AddComponent<JellyTile>();  // rigid: a rig without bodies or bones
    GameObject& pivot = Child(tile, "BallPivot");
    pivot.SetLayer(TileLayer);
    // Only the pivot is scaled. The arrow hangs on the tile itself and so keeps its own size.
    pivot.transform().SetLocalScale(Vec3::One() * BallSize);
    ball->ballPivot = &pivot.transform();
    ball->tileRenderer = AddRenderer(pivot, MeshKind::Ball, std::move(material));
    ball->tileCollider = pivot.AddComponent<engine::SphereCollider>();
    ball->arrow = BuildArrow(tile, std::move(arrow));
}

// Each wing hinges at the body about its own z; its mesh reaches out to one side.
void BuildButterfly(GameObject& object, MaterialPtr wing) {
    auto* butterfly = object.AddComponent<Butterfly>();
    // The scale covers the wings too: a mesh offset of 0.5 from its hinge comes to 0.3.
    object.transform().SetLocalScale(Vec3::One() * 0.6f);
    GameObject& wing1 = Child(object, "Wing1");
    GameObject& wing2 = Child(object, "Wing2");
    butterfly->wing1 = &wing1.transform();
    butterfly->wing2 = &wing2.transform();
    // The material is copied into both calls; moving it into the first would leave the second wing
    // without one.
    butterfly->wing1Renderer =
        AddRenderer(Child(wing1, "WingMesh", {-0.5f, 0, 0}), MeshKind::Butterfly, wing);
    butterfly->wing2Renderer =
        AddRenderer(Child(wing2, "WingMesh", {0.5f, 0, 0}), MeshKind::Butterfly, wing);
}

}  // namespace

BoardTemplates CreateBoardTemplates(engine::Scene& scene, const ColorPaletteData& palette) {
    using engine::ShaderKind;
    BoardTemplates t;
    engine::Transform* folder = &scene.Create("[BoardTemplates]")->transform();
    t.tileBaseMaterial = Material::Make("Board Cell", Color::Hex(0x3A3F4B));
    // The plate's material is the same object as t.tileBaseMaterial, so whoever holds the result
    // can change the plates' look through it.
    CellLook look{t.tileBaseMaterial,
                  Material::Make("Next Preview", Color::White(), ShaderKind::Unlit),
                  Material::Make("Drop Target", Color(1, 1, 1, 0.45f), ShaderKind::Transparent)};
    MaterialPtr arrow = Material::Make("Tile Arrow", Color::White(), ShaderKind::Unlit);
    MaterialPtr emblem = Material::Make("Butterfly Emblem", Color::Hex(0x7B5EA7));
    MaterialPtr wing = Material::Make("Butterfly Wing", Color::Hex(0xF4EEFF));
    MaterialPtr tile = palette.GetMaterial(0);
    MaterialPtr butterflyTile = palette.GetMaterial(ButterflyColor);
    MaterialPtr ball = palette.GetMaterial(ImmovableBallColor);

    // The builders capture by value, so each holds its own shared pointers to the materials and
    // does not depend on this function's locals.
    t.tileBase = scene
                     .CreateTemplate(
                         "HexTileBase", [look](GameObject& o) { BuildCell(o, look); }, folder)
                     ->GetComponent<HexTileBase>();
    t.hexTile = scene
                    .CreateTemplate(
                        "HexTile", [tile](GameObject& o) { BuildHexTile(o, tile); }, folder)
                    ->GetComponent<HexTile>();
    t.butterflyTile =
        scene
            .CreateTemplate(
                "ButterflyTile",
                [=](GameObject& o) { BuildButterflyTile(o, butterflyTile, emblem, arrow); }, folder)
            ->GetComponent<ButterflyTile>();
    t.immovableBallTile =
        scene
            .CreateTemplate(
                "ImmovableBallTile", [=](GameObject& o) { BuildBallTile(o, ball, arrow); }, folder)
            ->GetComponent<ImmovableBallTile>();
    t.butterfly = scene
                      .CreateTemplate(
                          "Butterfly", [wing](GameObject& o) { BuildButterfly(o, wing); }, folder)
                      ->GetComponent<Butterfly>();
    return t;
}

BoardTemplates InstallBoardContent(engine::Scene& scene, GridService& grid,
                                   HexTileManager& tileManager) {
    // Set before the templates are made: the next line dereferences this pointer, and the tile,
    // butterfly tile and ball materials come from the palette.
    tileManager.colorPalette = GamePalette();
    BoardTemplates t = CreateBoardTemplates(scene, *tileManager.colorPalette);
    grid.gridTileHolder = scene.Create("GridTileHolder");
    grid.tileBaseTemplate = t.tileBase;
    tileManager.hexTileTemplate = t.hexTile;
    tileManager.butterflyTileTemplate = t.butterflyTile;
    tileManager.immovableBallTileTemplate = t.immovableBallTile;
    return t;
}

}  // namespace game
