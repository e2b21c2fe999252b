/*
 * Shows a row of choices and reports the one picked. AddItem makes a cell whose click handler
 * calls Select, which moves the highlight and raises OnItemSelected with the cell's item. The
 * SelectItem overloads and SelectNextItem raise that same click, so a choice made from code takes
 * the same path as one made by hand. _colorSelectors holds the cells in display order and has to
 * stay in step with the scene objects.
 */
#include "editor/LevelEditorColorSelector.h"

#include <algorithm>

#include "codebase/container/ServiceLocator.h"
#include "editor/LevelEditorDrawerController.h"
#include "engine/core/Error.h"
#include "game/goals/TaskDisplay.h"

namespace editor {

void LevelEditorColorSelectorCell::SetClick(std::function<void()> onClick) {
    // Clearing first lets a cell be initialised again without the old handler running beside the
    // new one.
    button->onClick.Clear();
    button->onClick.Add(Life(), std::move(onClick));
}

void LevelEditorColorSelectorCell::Init(ColorItem item, engine::Color color,
                                        std::function<void()> onClick, game::TileSymbol symbol) {
    _holdingObject = std::move(item);
    image->SetColor(color);
    symbolImage->SetSprite(game::SymbolSpriteName(symbol));
    symbolImage->SetColor(engine::Color(0, 0, 0, 0.55f));
    // A tile without a symbol hides the symbol image and shows its plain colour.
    symbolImage->gameObject().SetActive(symbol != game::TileSymbol::None);
    SetClick(std::move(onClick));
    SetSelected(false);
}

void LevelEditorColorSelectorCell::Init(ColorItem item, const std::string& sprite,
                                        std::function<void()> onClick) {
    _holdingObject = std::move(item);
    image->SetColor(engine::Color::Hex(0x4a4e69));
    symbolImage->SetSprite(sprite);
    symbolImage->SetColor(engine::Color::White());
    symbolImage->gameObject().SetActive(true);
    SetClick(std::move(onClick));
    SetSelected(false);
}

void LevelEditorColorSelectorCell::TriggerButton() {
    button->onClick.Raise();
}

void LevelEditorColorSelectorCell::SetSelected(bool value) {
    _isSelected = value;
    if (selectedIndicator) selectedIndicator->SetActive(value);
}

void LevelEditorColorSelector::Init(codebase::Container& container) {
    BaseMonoService::Init(container);
    engine::Check(colorSelectorTemplate && colorSelectorHolder,
                  "the colour selector needs its cell template and holder");
    _colorSelectors.clear();
    // A mode change closes the selector, which also drops its choices, so items have to be added
    // again afterwards.
    Locator()->Resolve<LevelEditorDrawerController>()->OnBeforeModeChanged.Add(
        Life(), [this](EditorDrawMode) { Close(); });
}

void LevelEditorColorSelector::Open() {
    colorSelectorHolder->SetActive(true);
}

void LevelEditorColorSelector::Close() {
    engine::Transform& holder = colorSelectorHolder->transform();
    // Goes from the last child to the first, so the indices still to visit hold even if a child
    // leaves the holder at once.
    for (int i = holder.ChildCount() - 1; i >= 0; --i)
        gameObject().scene().Destroy(&holder.GetChild(i)->gameObject());
    colorSelectorHolder->SetActive(false);
    // The pointers refer to cells just destroyed and must not be used by a later selection.
    _colorSelectors.clear();
}

LevelEditorColorSelectorCell* LevelEditorColorSelector::NewCell() {
    auto* cell =
        gameObject().scene().Instantiate(*colorSelectorTemplate, &colorSelectorHolder->transform());
    _colorSelectors.push_back(cell);
    PlaceCells();
    return cell;
}

void LevelEditorColorSelector::PlaceCells() {
    // Centres the row on the holder: three cells stand at -1, 0 and 1 times CellSpacing, and a
    // single cell at 0. With no cells left the loop doesn't run and this value goes unused.
    const float first = -CellSpacing * static_cast<float>(_colorSelectors.size() - 1) / 2;
    for (size_t i = 0; i < _colorSelectors.size(); ++i)
        _colorSelectors[i]->GetComponent<engine::RectTransform>()->SetAnchoredPosition(
            {first + CellSpacing * static_cast<float>(i), 0});
}

void LevelEditorColorSelector::AddItem(ColorItem item, engine::Color color,
                                       game::TileSymbol symbol) {
    // The cell has to exist before Init, because its click handler captures the pointer.
    LevelEditorColorSelectorCell* cell = NewCell();
    cell->Init(
        std::move(item), color, [this, cell] { Select(cell); }, symbol);
}

void LevelEditorColorSelector::AddItem(ColorItem item, const std::string& image) {
    LevelEditorColorSelectorCell* cell = NewCell();
    cell->Init(std::move(item), image, [this, cell] { Select(cell); });
}

void LevelEditorColorSelector::Select(LevelEditorColorSelectorCell* cell) {
    // Clearing all the cells first keeps at most one selected. Choosing the selected cell again
    // still raises the event.
    for (LevelEditorColorSelectorCell* other : _colorSelectors) other->SetSelected(false);
    cell->SetSelected(true);
    OnItemSelected.Raise(cell->HoldingObject());
}

LevelEditorColorSelectorCell* LevelEditorColorSelector::SelectedCell() const {
    auto it = std::find_if(_colorSelectors.begin(), _colorSelectors.end(),
                           [](LevelEditorColorSelectorCell* c) { return c->IsSelected(); });
    return it == _colorSelectors.end() ? nullptr : *it;
}

void LevelEditorColorSelector::RemoveItem(int index) {
    // An index out of range is ignored. Removing the selected cell selects no other and raises no
    // event.
    if (index < 0 || index >= static_cast<int>(_colorSelectors.size())) return;
    gameObject().scene().Destroy(&_colorSelectors[index]->gameObject());
    _colorSelectors.erase(_colorSelectors.begin() + index);
    PlaceCells();
}

void LevelEditorColorSelector::RemoveItem(const ColorItem& item) {
    for (size_t i = 0; i < _colorSelectors.size(); ++i)
        if (_colorSelectors[i]->HoldingObject() == item) {
            RemoveItem(static_cast<int>(i));
            // Stops at the first match, so an equal item further on stays, and the loop doesn't go
            // on over a list that has just shrunk.
            return;
        }
}

void LevelEditorColorSelector::SelectItem(int index) {
    if (_colorSelectors.empty()) return;
    const int count = static_cast<int>(_colorSelectors.size());
    // Wraps in both directions: with three cells, index 4 picks cell 1, and -1 gives -1 + 3 = 2,
    // the last cell.
    _colorSelectors[((index % count) + count) % count]->TriggerButton();
}

void LevelEditorColorSelector::SelectItem(const ColorItem& item) {
    for (LevelEditorColorSelectorCell* cell : _colorSelectors)
        if (cell->HoldingObject() == item) {
            cell->TriggerButton();
            return;
        }
}

void LevelEditorColorSelector::SelectNextItem() {
    if (_colorSelectors.empty()) return;
    auto it = std::find_if(_colorSelectors.begin(), _colorSelectors.end(),
                           [](LevelEditorColorSelectorCell* c) { return c->IsSelected(); });
    // With nothing selected, or the last cell selected, the choice goes to the first. The end test
    // must come first, since std::next may not step past the end.
    if (it == _colorSelectors.end() || std::next(it) == _colorSelectors.end())
        _colorSelectors.front()->TriggerButton();
    else
        (*std::next(it))->TriggerButton();
}

}  // namespace editor
