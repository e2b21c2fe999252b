/*
 * Builds the level editor's scene entirely in code: objects first, then the pointers that join
 * them. The services come first under one root, followed by the world view, the cell template and
 * the canvas. The canvas builders run one after another and leave their controls in a shared
 * EditorUi, from which the scene builder hands them to the services. World positions are in grid
 * units and places on the canvas in its reference units. The container is added at the very end,
 * when the other pointers are set.
 */
#include "editor/LevelEditorScene.h"

#include <cmath>

#include "editor/EditorGridCell.h"
#include "editor/LevelEditorCameraController.h"
#include "editor/LevelEditorColorSelector.h"
#include "editor/LevelEditorContainer.h"
#include "editor/LevelEditorDrawerController.h"
#include "editor/LevelEditorGridService.h"
#include "editor/LevelEditorHoverInfo.h"
#include "editor/LevelEditorSave.h"
#include "editor/LevelEditorSession.h"
#include "editor/LevelEditorTileBaseDrawer.h"
#include "editor/LevelEditorTileDrawer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "game/board/BoardTemplates.h"
#include "game/board/ButterflyTile.h"
#include "game/board/GridService.h"
#include "game/board/HexTile.h"
#include "game/board/HexTileBase.h"
#include "game/board/ImmovableBallTile.h"
#include "game/ui/UiBuilder.h"

namespace editor {

namespace {

using namespace game::UiBuilder;
using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;

constexpr float CameraPitch = 60;     // degrees below the horizon
constexpr float CameraDistance = 40;  // from the point it looks at
constexpr float StartZoom = 9;        // half the view's height, in cells
constexpr float SquareWidth = 0.84f;  // of a cell's 1 x 0.87 footprint
constexpr float SquareDepth = 0.78f;
constexpr float SquareLift = 0.74f;  // just under the holder, which stands 0.75 above the cell
constexpr float TopBarHeight = 150;
constexpr float PanelHeight = 430;
const Color BaseSquare = Color::Hex(0x2e3240);

// The camera over the grid's centre, the floor under the grid and the light.
engine::Camera* BuildView(Scene& scene) {
    GameObject* object = scene.Create("Main Camera");
    const float gap = game::GridService::GridGap();
    // Every other row is shifted by half a cell, so the cell centres span GridSize - 0.5 gaps in
    // x, while rows lie gap * sqrt(3) / 2 apart in z. The centre is half of each span: a grid of
    // 10 with a gap of 1 would give x = 4.75 and z = 9 * 1.732 / 4 = 3.90.
    Vec3 centre{(LevelEditorGridService::GridSize - 0.5f) * gap / 2, 0,
                (LevelEditorGridService::GridSize - 1) * gap * std::sqrt(3.0f) / 4};
    engine::Quat look = engine::Quat::Euler(CameraPitch, 0, 0);
    object->transform().SetLocalRotation(look);
    // Stepping back along the line of sight keeps the centre in the middle of the view at any
    // pitch. At 60 degrees and a distance of 40 the camera stands about 34.6 above the centre and
    // 20 behind it.
    object->transform().SetLocalPosition(centre - look * Vec3::Forward() * CameraDistance);
    auto* camera = object->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(StartZoom);
    camera->SetMain(true);
    // A dark floor under the grid, so the squares stand apart from the space around them.
    GameObject* floor = scene.Create("Backdrop");
    floor->transform().SetLocalPosition(centre + Vec3(0, -0.1f, 0));
    floor->transform().SetLocalRotation(engine::Quat::Euler(90, 0, 0));
    floor->transform().SetLocalScale({200, 200, 1});
    auto* floorRenderer = floor->AddComponent<engine::MeshRenderer>();
    floorRenderer->SetMesh(engine::MeshKind::Quad);
    floorRenderer->SetSharedMaterial(
        engine::Material::Make("Backdrop", Color::Hex(0x161821), engine::ShaderKind::Unlit));
    floorRenderer->SetCastShadows(false);
    GameObject* sun = scene.Create("Directional Light");
    sun->transform().SetLocalRotation(engine::Quat::Euler(50, -30, 0));
    sun->AddComponent<engine::Light>();
    return camera;
}

// An editor cell: the holder of the board's cell template over a flat square that the pointer
// hits; both share the cell's place.
EditorGridCell* BuildCellTemplate(Scene& scene, const game::BoardTemplates& board) {
    // One material serves every cell made from the template, both on the square and as
    // baseMaterial. Changing its colour in place would recolour all the squares that use it, so a
    // single cell needs another material to look different.
    auto base = engine::Material::Make("Editor Cell", BaseSquare, engine::ShaderKind::Unlit);
    game::HexTileBase* holderTemplate = board.tileBase;
    GameObject* folder = scene.Create("[EditorTemplates]");
    // The closure captures the material and the holder template by value, so it does not depend on
    // this function's locals if it runs after the return.
    GameObject* cellTemplate = scene.CreateTemplate(
        "EditorGridCell",
        [base, holderTemplate](GameObject& o) {
            // The collider sits on this same object, so this layer decides whether the pointer
            // finds the cell. It has to agree with the grid's cellLayer mask set in
            // BuildLevelEditorScene.
            o.SetLayer(EditorCellLayer);
            auto* cell = o.AddComponent<EditorGridCell>();
            cell->baseMaterial = base;
            GameObject* square = o.scene().Create("Square", &o.transform());
            square->transform().SetLocalPosition({0, SquareLift, 0});
            square->transform().SetLocalRotation(engine::Quat::Euler(90, 0, 0));
            square->transform().SetLocalScale({SquareWidth, SquareDepth, 1});
            cell->squareRenderer = square->AddComponent<engine::MeshRenderer>();
            cell->squareRenderer->SetMesh(engine::MeshKind::Quad);
            cell->squareRenderer->SetSharedMaterial(base);
            cell->squareRenderer->SetCastShadows(false);
            cell->squareCollider = o.AddComponent<engine::BoxCollider>();
            cell->squareCollider->SetCenter({0, SquareLift, 0});
            // The whole footprint takes the pointer, so a press between two squares still lands
            // on a cell: rows of full-width boxes tile the plane, each row half a cell along.
            const float gap = game::GridService::GridGap();
            // With a gap of 1 the box is 1 wide and 0.866 deep, against the 0.84 by 0.78 square
            // drawn inside it. It is only 0.02 high because the camera looks at a slant: a tall
            // box would catch rays aimed at the cell behind.
            cell->squareCollider->SetSize({gap, 0.02f, gap * std::sqrt(3.0f) / 2});
            cell->tileBase = o.scene().Instantiate(*holderTemplate, &o.transform());
        },
        &folder->transform());
    return cellTemplate->GetComponent<EditorGridCell>();
}

engine::InputField* MakeInputField(Scene& scene, Transform& parent, const std::string& name,
                                   const Place& place, const std::string& hint,
                                   engine::InputField::ContentType type, int limit) {
    engine::Image* background = MakeImage(scene, parent, name, place, Colors::Bar, "rounded");
    auto* field = background->gameObject().AddComponent<engine::InputField>();
    field->SetContentType(type);
    field->SetCharacterLimit(limit);
    Place inside = Stretched();
    // On a stretched rect the size is added to the parent's, so -40 leaves a margin of 20 on each
    // side: a field 200 wide keeps 160 for text.
    inside.size = {-40, 0};
    field->textComponent = MakeText(scene, background->transform(), "Text", inside, "", BodySize,
                                    engine::TextAlignment::MiddleLeft);
    // Typed characters must show as they are; with rich text on, an angle bracket could start a
    // tag.
    field->textComponent->SetRichText(false);
    field->placeholder = MakeText(scene, background->transform(), "Placeholder", inside, hint,
                                  BodySize, engine::TextAlignment::MiddleLeft);
    field->placeholder->SetColor(Color(1, 1, 1, 0.35f));
    return field;
}

engine::Text* Label(Scene& scene, Transform& parent, const Place& place, const std::string& text) {
    return MakeText(scene, parent, text, place, text, SmallSize, engine::TextAlignment::MiddleLeft);
}

// Anchor and pivot both sit in the parent's top left corner and y grows upwards, so an offset
// downwards is negative. {30, -25} with a size of {380, 100} covers x from 30 to 410 and reaches
// from 25 to 125 below the top edge.
Place TopLeft(Vec2 offset, Vec2 size) {
    return {.anchorMin = {0, 1},
            .anchorMax = {0, 1},
            .pivot = {0, 1},
            .position = offset,
            .size = size};
}

// Later siblings draw over earlier ones, so the order of creation sets the layers: the selection
// mark at the back, then the swatch, then the symbol inside it.
LevelEditorColorSelectorCell* BuildSelectorCellTemplate(Scene& scene, Transform& folder) {
    GameObject* object = scene.CreateTemplate(
        "ColorSelectorCell",
        [](GameObject& o) {
            Scene& s = o.scene();
            Rect(o, Centered({0, 0}, {96, 96}));
            auto* cell = o.AddComponent<LevelEditorColorSelectorCell>();
            // 28 larger than the swatch in each direction, so the mark shows as a ring 14 wide
            // around it.
            cell->selectedIndicator =
                &MakeImage(s, o.transform(), "Selected", Centered({0, 0}, {112, 112}),
                           Color::White(), "rounded")
                     ->gameObject();
            cell->image = MakeImage(s, o.transform(), "Swatch", Centered({0, 0}, {84, 84}),
                                    Color::White(), "rounded");
            cell->button = cell->image->gameObject().AddComponent<engine::Button>();
            cell->symbolImage = MakeImage(s, cell->image->transform(), "Symbol",
                                          Centered({0, 0}, {56, 56}), Color::White());
            cell->symbolImage->SetPreserveAspect(true);
            // The symbol covers the middle of the button; as a target it would be hit there in
            // place of the swatch beneath it.
            cell->symbolImage->SetRaycastTarget(false);
        },
        &folder);
    return object->GetComponent<LevelEditorColorSelectorCell>();
}

// Collects the controls while the canvas is built. It owns nothing: the scene holds the objects,
// and the struct can go once the pointers are copied into the services. A field stays null until
// its builder has run.
struct EditorUi {
    engine::Dropdown* modes = nullptr;
    engine::RectTransform* modeList = nullptr;
    engine::Button* clear = nullptr;
    engine::Button* play = nullptr;
    engine::Button* zoomIn = nullptr;
    engine::Button* zoomOut = nullptr;
    GameObject* selectorHolder = nullptr;
    engine::Text* hoverInfo = nullptr;
};

void BuildTopBar(Scene& scene, Transform& canvas, EditorUi& ui) {
    Place bar{
        .anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .size = {0, TopBarHeight}};
    Transform& top = MakeImage(scene, canvas, "TopBar", bar, Colors::Bar)->transform();
    engine::Image* modes = MakeImage(scene, top, "ModeDropdown", TopLeft({30, -25}, {380, 100}),
                                     Colors::Secondary, "rounded");
    ui.modes = modes->gameObject().AddComponent<engine::Dropdown>();
    Place caption = Stretched();
    // The caption is 120 narrower than the dropdown and its centre moves 30 to the left. In a box
    // 380 wide the text runs from 30 to 290, which leaves 90 free on the right.
    caption.size = {-120, 0};
    caption.position = {-30, 0};
    ui.modes->captionText = MakeText(scene, modes->transform(), "Caption", caption, "", BodySize);
    ui.clear = MakeButton(scene, top, "ClearAll", TopRight({-290, -25}, {230, 100}), "CLEAR",
                          Colors::Danger)
                   .button;
    ui.play =
        MakeButton(scene, top, "Play", TopRight({-30, -25}, {230, 100}), "PLAY", Colors::Primary)
            .button;
    ui.hoverInfo = MakeText(scene, canvas, "HoverInfo",
                            {.anchorMin = {0, 1},
                             .anchorMax = {1, 1},
                             .pivot = {0.5f, 1},
                             .position = {0, -TopBarHeight - 10},
                             .size = {-60, 60}},
                            "", SmallSize, engine::TextAlignment::MiddleLeft);
    ui.hoverInfo->SetRichText(false);
}

void BuildZoomButtons(Scene& scene, Transform& canvas, EditorUi& ui) {
    // y counts from the middle of the right edge. Centres at 260 and 110 with a height of 120 put
    // the buttons at 200 to 320 and 50 to 170, with 30 between them.
    auto place = [](float y) {
        return Place{.anchorMin = {1, 0.5f},
                     .anchorMax = {1, 0.5f},
                     .pivot = {1, 0.5f},
                     .position = {-30, y},
                     .size = {120, 120}};
    };
    ui.zoomIn =
        MakeButton(scene, canvas, "ZoomIn", place(260), "+", Colors::Card, TitleSize).button;
    ui.zoomOut =
        MakeButton(scene, canvas, "ZoomOut", place(110), "-", Colors::Card, TitleSize).button;
}

// Gives the panel's controls straight to `save`; only the colour selector's holder goes into `ui`.
// It also reads ui.play, so BuildTopBar has to run first, or `save` would get a null play button.
void BuildSavePanel(Scene& scene, Transform& canvas, LevelEditorSave& save, EditorUi& ui) {
    Place panel{
        .anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}, .size = {0, PanelHeight}};
    Transform& card = MakeImage(scene, canvas, "SavePanel", panel, Colors::Card)->transform();
    ui.selectorHolder =
        Element(scene, canvas, "ColorSelector", BottomCenter({0, PanelHeight + 30}, {1000, 112}));
    using Type = engine::InputField::ContentType;
    Label(scene, card, TopLeft({40, -30}, {200, 100}), "Name");
    save.saveNameInput = MakeInputField(scene, card, "NameInput", TopLeft({220, -30}, {820, 100}),
                                        "letters, digits, - and _", Type::Standard, 0);
    Label(scene, card, TopLeft({40, -150}, {200, 100}), "Time");
    save.timeInput = MakeInputField(scene, card, "TimeInput", TopLeft({220, -150}, {200, 100}),
                                    "min", Type::DecimalNumber, 6);
    Label(scene, card, TopLeft({450, -150}, {200, 100}), "Moves");
    save.moveInput = MakeInputField(scene, card, "MoveInput", TopLeft({610, -150}, {180, 100}),
                                    "none", Type::IntegerNumber, 6);
    save.saveButton = MakeButton(scene, card, "Save", TopRight({-40, -150}, {210, 100}), "SAVE",
                                 Colors::Secondary)
                          .button;
    // Covers 30 to 160 above the panel's lower edge. The row of inputs ends 250 below the top,
    // which is 430 - 250 = 180 above the bottom, so 20 stays clear between them.
    save.saveSuccessfulText = MakeText(scene, card, "Result",
                                       {.anchorMin = {0, 0},
                                        .anchorMax = {1, 0},
                                        .pivot = {0.5f, 0},
                                        .position = {0, 30},
                                        .size = {-80, 130}},
                                       "", SmallSize, engine::TextAlignment::MiddleLeft);
    // Messages can contain file names and error texts, which must not be read as markup.
    save.saveSuccessfulText->SetRichText(false);
    save.playButton = ui.play;
}

}  // namespace

// Follows the order of dependence: the templates need the palette, the cell template needs the
// board's holder, the grid needs the camera and the save panel needs the play button. The
// assignments only store pointers for later use, and some are required: the tile tool's Init fails
// its check when the tile template or the palette is null.
void BuildLevelEditorScene(Scene& scene) {
    auto palette = game::GamePalette();
    game::BoardTemplates board = game::CreateBoardTemplates(scene, *palette);

    GameObject* root = scene.Create("LevelEditorContainer");
    auto* grid = scene.Create("LevelEditorGridService", &root->transform())
                     ->AddComponent<LevelEditorGridService>();
    GameObject* drawerObject = scene.Create("LevelEditorDrawerController", &root->transform());
    auto* drawers = drawerObject->AddComponent<LevelEditorDrawerController>();
    scene.Create("TileBaseDrawer", &drawerObject->transform())
        ->AddComponent<LevelEditorTileBaseDrawer>();
    auto* tiles = scene.Create("TileDrawer", &drawerObject->transform())
                      ->AddComponent<LevelEditorTileDrawer>();
    auto* camera = scene.Create("LevelEditorCameraController", &root->transform())
                       ->AddComponent<LevelEditorCameraController>();
    auto* selector = scene.Create("LevelEditorColorSelector", &root->transform())
                         ->AddComponent<LevelEditorColorSelector>();
    auto* save =
        scene.Create("LevelEditorSave", &root->transform())->AddComponent<LevelEditorSave>();

    engine::Camera* mainCamera = BuildView(scene);
    grid->mainCamera = mainCamera;
    grid->editorCellTemplate = BuildCellTemplate(scene, board);
    grid->gridHolder = &scene.Create("GridHolder")->transform();
    grid->cellLayer = engine::Physics::LayerBit(EditorCellLayer);
    camera->mainCamera = mainCamera;
    tiles->tileTemplate = board.hexTile;
    tiles->butterflyTileTemplate = board.butterflyTile;
    tiles->immovableBallTileTemplate = board.immovableBallTile;
    tiles->colorPalette = palette;

    GameObject* canvasObject = scene.Create("EditorCanvas");
    canvasObject->AddComponent<engine::Canvas>()->SetReferenceResolution({1080, 1920});
    Transform& canvas = canvasObject->transform();
    scene.Create("EventSystem")->AddComponent<engine::EventSystem>();
    EditorUi ui;
    BuildTopBar(scene, canvas, ui);
    BuildZoomButtons(scene, canvas, ui);
    BuildSavePanel(scene, canvas, *save, ui);
    selector->colorSelectorHolder = ui.selectorHolder;
    selector->colorSelectorTemplate =
        BuildSelectorCellTemplate(scene, scene.Create("[SelectorTemplates]")->transform());
    // Starts hidden: the swatches matter only in AddTile mode, where the tile tool fills and opens
    // the selector.
    ui.selectorHolder->SetActive(false);
    // Last, so that the open list lies over everything else.
    ui.modeList = Element(scene, canvas, "ModeOptions", TopLeft({30, -125}, {380, 180}))
                      ->GetComponent<engine::RectTransform>();
    // The list begins 125 below the top, exactly where the dropdown ends (25 + 100), and starts
    // closed.
    ui.modeList->gameObject().SetActive(false);
    ui.modes->optionList = ui.modeList;
    drawers->dropdownInput = ui.modes;
    drawers->dropdownTemplate = ui.modeList;
    camera->zoomInButton = ui.zoomIn;
    camera->zoomOutButton = ui.zoomOut;
    // The handler holds a raw pointer to the controller, so its subscription is tied to the
    // controller's own Life().
    ui.clear->onClick.Add(drawers->Life(), [drawers] { drawers->ClearAll(); });
    auto* info = canvasObject->AddComponent<LevelEditorHoverInfo>();
    info->text = ui.hoverInfo;

    // Last: its Start installs the services once every object of the scene exists.
    info->container = root->AddComponent<LevelEditorContainer>();
}

// Must run before either scene is loaded by name.
void RegisterLevelEditorScenes() {
    engine::SceneManager::Register(LevelEditorSceneName, BuildLevelEditorScene);
    engine::SceneManager::Register(PlayTestSceneName, BuildPlayTestScene);
}

}  // namespace editor
