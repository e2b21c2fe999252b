#pragma once
// The colour selector of the tile tool: a row of cells, one per colour (with the colour's
// symbol) and one each for the butterfly and the ball. A click selects a cell: the others are
// unselected, its indicator shows and OnItemSelected tells which item it stands for. Rebuilt
// every time AddTile mode is entered and emptied before every mode change.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "codebase/container/BaseMonoService.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/level/ColorPaletteData.h"

namespace editor {

// What a selector cell stands for: a colour code, compared by identity.
using ColorItem = std::shared_ptr<const int>;

class LevelEditorColorSelectorCell final : public engine::Behaviour {
public:
    // Scene settings (the cell template).
    engine::Button* button = nullptr;
    engine::Image* image = nullptr;        // the button's own picture
    engine::Image* symbolImage = nullptr;  // a colour's symbol, or the special tile's picture
    engine::GameObject* selectedIndicator = nullptr;

    const ColorItem& HoldingObject() const { return _holdingObject; }
    bool IsSelected() const { return _isSelected; }

    void Init(ColorItem item, engine::Color color, std::function<void()> onClick,
              game::TileSymbol symbol = game::TileSymbol::None);
    void Init(ColorItem item, const std::string& sprite, std::function<void()> onClick);
    // Clicks the cell as the pointer would.
    void TriggerButton();
    void SetSelected(bool value);

private:
    void SetClick(std::function<void()> onClick);

    ColorItem _holdingObject;
    bool _isSelected = false;
};

class LevelEditorDrawerController;

class LevelEditorColorSelector final : public codebase::BaseMonoService {
public:
    static constexpr float CellSpacing = 100;  // canvas units from one cell to the next

    engine::Event<ColorItem> OnItemSelected;

    // Scene settings.
    LevelEditorColorSelectorCell* colorSelectorTemplate = nullptr;
    engine::GameObject* colorSelectorHolder = nullptr;

    const std::vector<LevelEditorColorSelectorCell*>& ColorSelectors() const {
        return _colorSelectors;
    }
    bool IsOpen() const { return colorSelectorHolder && colorSelectorHolder->ActiveSelf(); }
    // The selected cell, or null.
    LevelEditorColorSelectorCell* SelectedCell() const;

    void Init(codebase::Container& container) override;
    void Open();
    void Close();
    void AddItem(ColorItem item, engine::Color color,
                 game::TileSymbol symbol = game::TileSymbol::None);
    void AddItem(ColorItem item, const std::string& image);
    void RemoveItem(int index);
    void RemoveItem(const ColorItem& item);
    void SelectItem(int index);
    void SelectItem(const ColorItem& item);
    void SelectNextItem();

private:
    LevelEditorColorSelectorCell* NewCell();
    void Select(LevelEditorColorSelectorCell* cell);
    void PlaceCells();

    std::vector<LevelEditorColorSelectorCell*> _colorSelectors;
};

}  // namespace editor
