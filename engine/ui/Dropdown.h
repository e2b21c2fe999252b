#pragma once
// A drop-down: a caption that shows the chosen option and, while open, the list of options in
// `optionList`, a rect the drop-down fills with one row per option, `optionHeight` canvas units
// each (the first at the top). A click on the drop-down opens or closes the list; a click on a
// row chooses its option and closes the list, as does a press anywhere outside the list. Every
// change of the chosen index raises onValueChanged with the new index; setting the index it
// already has raises nothing.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Vector.h"
#include "engine/scene/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

class Dropdown final : public Selectable {
public:
    Event<int> onValueChanged;

    // Scene settings.
    Ref<Text> captionText;
    Ref<RectTransform> optionList;  // inactive while the list is closed
    float optionHeight = 60;
    float optionFontSize = 40;
    Color optionColor = Color::Hex(0x2b2d42);
    Color chosenOptionColor = Color::Hex(0x3a86ff);

    const std::vector<std::string>& Options() const { return _options; }
    // Replaces the options; the chosen index is kept inside the new list.
    void SetOptions(std::vector<std::string> options);
    int Value() const { return _value; }
    // Clamped to the options; notifies when the index changed.
    void SetValue(int index);
    void SetValueWithoutNotify(int index);

    bool IsExpanded() const;
    void Show();
    void Hide();
    // The row object of option `index` while the list is open, else null.
    GameObject* OptionRow(int index) const;

    void Update() override;

protected:
    void OnPointerClick() override;

private:
    void Write(int index, bool notify);
    void RefreshCaption();

    std::vector<std::string> _options;
    std::vector<Ref<GameObject>> _rows;
    int _value = 0;
};

}  // namespace engine
