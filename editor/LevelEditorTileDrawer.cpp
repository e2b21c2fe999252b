/*
 * Places and removes tiles, keeping each tile in two places at once: bound to its cell's holder
 * and listed in _tileList. Presses and number keys both go through DrawElement and DeleteElement,
 * which end in DrawNewTile and RemoveTile. Mode changes switch the tool on or off and refill the
 * colour selector, whose choice sets the colour of the next tile.
 */
#include "editor/LevelEditorTileDrawer.h"

#include <algorithm>

#include "editor/LevelEditorDrawerController.h"
#include "editor/LevelEditorGridService.h"
#include "editor/LevelEditorTileBaseDrawer.h"
#include "engine/core/Error.h"
#include "engine/ui/InputField.h"
#include "game/board/TileUtility.h"
#include "game/level/ColorCodes.h"
#include "game/spawn/HexTileManager.h"

namespace editor {

void LevelEditorTileDrawer::Init(codebase::ServiceLocator* locator) {
    LevelEditorSingleCellDrawer::Init(locator);
    engine::Check(tileTemplate && colorPalette, "the tile tool needs its template and palette");
    // Scales the template's rendered height to the jelly height in use: 0.2 rendered at an own
    // height of 1 gives 0.2 * 4 / 1 = 0.8. The result is static, so it applies beyond this tool.
    if (engine::MeshRenderer* renderer = tileTemplate->Renderer()) {
        float rendered = renderer->WorldBounds().Size().y;
        float own = tileTemplate->GetHeight();
        if (rendered > 0 && own > 0)
            game::HexTileManager::TileHeight = rendered * TileJellyHeight / own;
    }
    _colorSelector = locator->Resolve<LevelEditorColorSelector>();
    DrawerController()->OnModeChanged.Add(this, &LevelEditorTileDrawer::HandleModeChanged);
    // The selection is ignored while the tool is off or the item is null, so the last colour
    // stays.
    _colorSelector->OnItemSelected.Add(Life(), [this](const ColorItem& item) {
        if (IsEnabled() && item) _selectedColorIndex = *item;
    });
}

void LevelEditorTileDrawer::HandleModeChanged(EditorDrawMode mode) {
    _mode = mode;
    SetToolEnabled(mode == EditorDrawMode::AddTile || mode == EditorDrawMode::Delete);
    // Cancels a fill still waiting for its frame; otherwise a quick change away from AddTile would
    // open the selector in the wrong mode.
    StopRoutine(_fillRoutine);
    if (mode == EditorDrawMode::AddTile) _fillRoutine = StartRoutine(FillColorSelectorNextFrame());
}

engine::Routine LevelEditorTileDrawer::FillColorSelectorNextFrame() {
    co_await engine::NextFrame();  // after the selector has closed for the change
    FillColorSelector();
}

void LevelEditorTileDrawer::FillColorSelector() {
    const auto& materials = colorPalette->Materials();
    // Each item carries its palette index, which comes back through OnItemSelected as the colour
    // to draw.
    for (size_t i = 0; i < materials.size(); ++i)
        _colorSelector->AddItem(std::make_shared<const int>(static_cast<int>(i)),
                                materials[i]->color, colorPalette->SymbolOf(static_cast<int>(i)));
    _colorSelector->AddItem(std::make_shared<const int>(game::ButterflyColor), butterflySprite);
    _colorSelector->AddItem(std::make_shared<const int>(game::ImmovableBallColor),
                            immovableBallSprite);
    _colorSelector->Open();
    _colorSelector->SelectItem(static_cast<int>(_tileList.size()));
}

game::HexTile* LevelEditorTileDrawer::DrawNewTile(game::HexTileBase& tileBase, int colorIndex) {
    if (!tileBase.Cell()->HasItem<LevelEditorTileBaseDrawer>())
        DrawerController()->GetDrawer<LevelEditorTileBaseDrawer>()->ActivateBase(tileBase);
    // A special colour without a template of its own falls back to the ordinary tile.
    game::HexTile* original = colorIndex == game::ImmovableBallColor && immovableBallTileTemplate
                                  ? immovableBallTileTemplate
                              : colorIndex == game::ButterflyColor && butterflyTileTemplate
                                  ? butterflyTileTemplate
                                  : tileTemplate;
    game::HexTile* tile = gameObject().scene().Instantiate(*original, &tileBase.transform());
    tile->Init(Locator(), colorIndex, colorPalette->GetMaterial(colorIndex));
    tile->SetHeight(TileJellyHeight);
    // Has to come before Bind: TileCount is still the number of tiles below, which is the new
    // tile's index. On an empty holder that is 0.
    tile->transform().SetPosition(
        tileBase.GetPlacePositionForIndex(tileBase.TileCount(), colorIndex));
    if (game::IsSpecialColor(colorIndex)) tile->SetHeight(2 * tile->GetHeight());
    game::TileUtility::Bind(*tile, tileBase);
    _tileList.push_back(tile);
    return tile;
}

// The tile leaves its holder before it is destroyed, so the stack keeps no pointer to a dead
// object.
void LevelEditorTileDrawer::RemoveTile(game::HexTile* tile) {
    game::TileUtility::LeaveBase(*tile);
    std::erase(_tileList, tile);
    gameObject().scene().Destroy(&tile->gameObject());
}

void LevelEditorTileDrawer::ClearAll() {
    // A copy, because RemoveTile erases from _tileList. Going backwards takes the newest tiles
    // first.
    std::vector<game::HexTile*> tiles = _tileList;
    for (auto it = tiles.rbegin(); it != tiles.rend(); ++it) RemoveTile(*it);
    _tileList.clear();
}

void LevelEditorTileDrawer::DrawElement(EditorGridCell& cell) {
    DrawNewTile(*cell.TileBase(), _selectedColorIndex);
}

void LevelEditorTileDrawer::DeleteElement(EditorGridCell& cell) {
    // An empty stack is left alone, so pressing 9 over three tiles removes three and the other six
    // rounds do nothing.
    if (!cell.TileBase()->IsEmpty()) RemoveTile(cell.TileBase()->TopTile());
}

void LevelEditorTileDrawer::Update() {
    // Digits typed into a focused field, such as the time, must not draw tiles.
    if (!IsEnabled() || engine::InputField::AnyFocused()) return;
    EditorGridCell* cell = GridService()->CurrentCell();
    if (!cell) return;
    for (int count = 1; count <= 9; ++count) {
        // Relies on the key codes for 0 to 9 being consecutive.
        auto key = static_cast<engine::Key>(static_cast<int>(engine::Key::Num0) + count);
        if (!engine::Input::KeyDown(key)) continue;
        for (int i = 0; i < count; ++i) {
            if (_mode == EditorDrawMode::AddTile) DrawElement(*cell);
            if (_mode == EditorDrawMode::Delete) DeleteElement(*cell);
        }
    }
}

}  // namespace editor
