#pragma once
// The base of everything the interface draws in its RectTransform: a tint colour and whether the
// pointer can hit it. The colour's alpha multiplies with the canvas groups above. An object
// carries at most one graphic; put a second picture on a child.
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Canvas;

class Graphic : public Behaviour {
public:
    Graphic() : Behaviour(InterfaceRole::Graphic) {}
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    float Alpha() const { return _color.a; }
    void SetAlpha(float alpha) { _color.a = alpha; }
    // Whether the pointer stops on this element (and so may click what it belongs to).
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }

    RectTransform& GetRectTransform() const { return *RectTransform::Of(gameObject()); }
    // The nearest canvas at or above this element, or null when it is under none.
    Canvas* GetCanvas() const;
    // The colour as drawn: its alpha times the canvas groups' alpha.
    Color EffectiveColor() const;
    // Whether the pointer at `screenPoint` is on this element's rect; says nothing about
    // activity or groups (the event system checks those on its way down the hierarchy).
    bool ContainsScreenPoint(Vec2 screenPoint) const {
        return GetRectTransform().ContainsScreenPoint(screenPoint);
    }

protected:
    // Adds the RectTransform the graphic draws in, if the object has none yet.
    void OnAttached() override;

private:
    Color _color = Color::White();
    bool _raycastTarget = true;
};

}  // namespace engine
