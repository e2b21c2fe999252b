/*
 * Keeps a chosen index, its caption and a list of row objects in step. Show builds the rows from
 * the options and Hide destroys them; whether the list is open is read from the list object's
 * active flag, not stored separately. A row click goes through SetValue and then Hide, while
 * Update closes the list on a press elsewhere.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace engine {

void Dropdown::SetOptions(std::vector<std::string> options) {
    bool open = IsExpanded();
    // The rows were built from the old options, so they go first and Show makes new ones.
    Hide();
    _options = std::move(options);
    // The inner max keeps the upper bound at 0 for an empty list, since std::clamp needs low <=
    // high. Index 4 with three new options becomes 2.
    _value = std::clamp(_value, 0, std::max(0, static_cast<int>(_options.size()) - 1));
    RefreshCaption();
    if (open) Show();
}

void Dropdown::SetValue(int index) {
    Write(index, true);
}

void Dropdown::SetValueWithoutNotify(int index) {
    Write(index, false);
}

void Dropdown::Write(int index, bool notify) {
    if (_options.empty()) return;
    index = std::clamp(index, 0, static_cast<int>(_options.size()) - 1);
    // Compared after clamping: with three options and 2 chosen, SetValue(9) raises nothing.
    if (index == _value) return;
    _value = index;
    RefreshCaption();
    if (notify) onValueChanged.Raise(_value);
}

void Dropdown::RefreshCaption() {
    if (Text* caption = captionText.Get())
        caption->SetText(_options.empty() ? std::string() : _options[_value]);
}

bool Dropdown::IsExpanded() const {
    RectTransform* list = optionList.Get();
    return list && list->gameObject().ActiveSelf();
}

void Dropdown::Show() {
    RectTransform* list = optionList.Get();
    if (!list || IsExpanded()) return;
    list->gameObject().SetActive(true);
    list->SetSizeDelta({list->SizeDelta().x, optionHeight * static_cast<float>(_options.size())});
    Scene& scene = gameObject().scene();
    for (int i = 0; i < static_cast<int>(_options.size()); ++i) {
        GameObject* row = scene.Create("Option " + _options[i], &list->transform());
        auto* image = row->AddComponent<Image>();
        image->SetColor(i == _value ? chosenOptionColor : optionColor);
        RectTransform& rect = image->GetRectTransform();
        rect.SetAnchors({0, 1}, {1, 1});
        rect.SetPivot({0.5f, 1});
        rect.SetSizeDelta({0, optionHeight});
        // Rows hang from the list's top edge, so y runs negative: at height 60, row 2 starts 120
        // units down.
        rect.SetAnchoredPosition({0, -optionHeight * static_cast<float>(i)});
        auto* button = row->AddComponent<Button>();
        button->onClick.Add(Life(), [this, i] {
            SetValue(i);
            Hide();
        });
        GameObject* label = scene.Create("Label", &row->transform());
        auto* text = label->AddComponent<Text>();
        text->SetText(_options[i]);
        text->SetFontSize(optionFontSize);
        text->SetRaycastTarget(false);
        text->GetRectTransform().StretchToParent();
        _rows.emplace_back(row);
    }
}

void Dropdown::Hide() {
    for (const Ref<GameObject>& row : _rows)
        if (GameObject* object = row.Get()) object->scene().Destroy(object);
    _rows.clear();
    if (RectTransform* list = optionList.Get()) list->gameObject().SetActive(false);
}

GameObject* Dropdown::OptionRow(int index) const {
    if (index < 0 || index >= static_cast<int>(_rows.size())) return nullptr;
    return _rows[index].Get();
}

void Dropdown::OnPointerClick() {
    if (!IsInteractable()) return;
    if (IsExpanded())
        Hide();
    else
        Show();
}

void Dropdown::Update() {
    if (!IsExpanded() || !Input::PointerDown()) return;
    Vec2 pointer = Input::PointerPosition();
    bool onList = optionList->ContainsScreenPoint(pointer);
    // A press on the list is left to the rows, which must last until the release to be clicked. A
    // press on the drop-down itself is left to OnPointerClick: closing here would make the release
    // open the list again.
    if (!onList && !GetRectTransform().ContainsScreenPoint(pointer)) Hide();
}

}  // namespace engine
