#pragma once
// A headless engine with an empty scene, its 1080x1920 screen and helpers that build interface
// elements on a root canvas. The screen size is restored after each test.
#include <string>

#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "support/EngineFixture.h"

namespace testing_support {

struct Layout {
    engine::Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f};
    engine::Vec2 anchoredPosition{0, 0}, sizeDelta{100, 100};
};

class UiFixture : public EngineFixture {
protected:
    ~UiFixture() override { engine::Screen::Reset(); }

    engine::Canvas* MakeCanvas(const std::string& name = "Canvas", int sortOrder = 0) {
        auto* canvas = scene().Create(name)->AddComponent<engine::Canvas>();
        canvas->SetSortOrder(sortOrder);
        return canvas;
    }
    engine::RectTransform* MakeRect(const std::string& name, engine::Transform& parent,
                                    const Layout& layout) {
        auto* rect = scene().Create(name, &parent)->AddComponent<engine::RectTransform>();
        Apply(*rect, layout);
        return rect;
    }
    // A button with its image, centred at `center` (canvas units from the parent's centre).
    engine::Button* MakeButton(const std::string& name, engine::Transform& parent,
                               engine::Vec2 center, engine::Vec2 size = {200, 100}) {
        engine::GameObject* object = scene().Create(name, &parent);
        object->AddComponent<engine::Image>();
        auto* button = object->AddComponent<engine::Button>();
        Apply(*object->GetComponent<engine::RectTransform>(),
              {.anchoredPosition = center, .sizeDelta = size});
        return button;
    }
    static void Apply(engine::RectTransform& rect, const Layout& layout) {
        rect.SetAnchors(layout.anchorMin, layout.anchorMax);
        rect.SetPivot(layout.pivot);
        rect.SetSizeDelta(layout.sizeDelta);
        rect.SetAnchoredPosition(layout.anchoredPosition);
    }
};

}  // namespace testing_support
