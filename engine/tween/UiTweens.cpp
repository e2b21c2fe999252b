/*
 * Builds tweens for interface elements and materials out of getter and setter lambdas handed to
 * Tweens::To or Tweens::ToComponent. Functions that take a component capture a plain pointer to it
 * and pass the tween through OnObject, which keys it on the game object and ties it to that
 * object's lifetime. The material tween holds a weak pointer instead, since its subject is shared
 * and has no game object.
 */
#include "engine/tween/UiTweens.h"

namespace engine {

namespace {
// Keys and binds a tween to the component's object.
Tweener OnObject(Tweener tween, Component& component) {
    // The lambdas hold bare pointers, so BindTo is what stops a tween from reading or writing an
    // element whose object has gone. With the game object as the key, a fade and a move of one
    // element share one target.
    return tween.SetTarget(&component.gameObject()).BindTo(component.gameObject().Life());
}
}  // namespace

Tweener DOFade(CanvasGroup& group, float alpha, float duration) {
    CanvasGroup* g = &group;
    return OnObject(Tweens::To([g] { return g->Alpha(); }, [g](float a) { g->SetAlpha(a); }, alpha,
                               duration),
                    group);
}

Tweener DOFade(Graphic& graphic, float alpha, float duration) {
    Graphic* g = &graphic;
    return OnObject(Tweens::To([g] { return g->Alpha(); }, [g](float a) { g->SetAlpha(a); }, alpha,
                               duration),
                    graphic);
}

Tweener DOColor(Graphic& graphic, Color end, float duration) {
    Graphic* g = &graphic;
    return OnObject(Tweens::To([g] { return g->GetColor(); }, [g](Color c) { g->SetColor(c); }, end,
                               duration),
                    graphic);
}

Tweener DOAnchorPos(RectTransform& rect, Vec2 end, float duration) {
    RectTransform* r = &rect;
    return OnObject(Tweens::To([r] { return r->AnchoredPosition(); },
                               [r](Vec2 p) { r->SetAnchoredPosition(p); }, end, duration),
                    rect);
}

namespace {
Tweener AnchorComponent(RectTransform& rect, int component, float end, float duration) {
    RectTransform* r = &rect;
    // Component 0 is x and 1 is y. The getter and setter still pass the whole Vec2; the index
    // picks the one lane the tween changes.
    return OnObject(Tweens::ToComponent([r] { return r->AnchoredPosition(); },
                                        [r](Vec2 p) { r->SetAnchoredPosition(p); }, component, end,
                                        duration),
                    rect);
}
Tweener PivotComponent(RectTransform& rect, int component, float end, float duration) {
    RectTransform* r = &rect;
    return OnObject(Tweens::ToComponent([r] { return r->Pivot(); }, [r](Vec2 p) { r->SetPivot(p); },
                                        component, end, duration),
                    rect);
}
}  // namespace

Tweener DOAnchorPosX(RectTransform& rect, float end, float duration) {
    return AnchorComponent(rect, 0, end, duration);
}
Tweener DOAnchorPosY(RectTransform& rect, float end, float duration) {
    return AnchorComponent(rect, 1, end, duration);
}
Tweener DOPivotX(RectTransform& rect, float end, float duration) {
    return PivotComponent(rect, 0, end, duration);
}
Tweener DOPivotY(RectTransform& rect, float end, float duration) {
    return PivotComponent(rect, 1, end, duration);
}

Tweener DOValue(Slider& slider, float end, float duration) {
    Slider* s = &slider;
    return OnObject(
        Tweens::To([s] { return s->Value(); }, [s](float v) { s->SetValue(v); }, end, duration),
        slider);
}

Tweener DOColor(const std::shared_ptr<Material>& material, Color end, float duration) {
    // A weak pointer, so a running tween doesn't prolong the material's life.
    std::weak_ptr<Material> weak = material;
    // Read now so that the getter still has a colour to return once the material has gone; a null
    // material gives white.
    Color start = material ? material->color : Color::White();
    return Tweens::To(
               [weak, start] {
                   auto m = weak.lock();
                   return m ? m->color : start;
               },
               [weak](Color c) {
                   if (auto m = weak.lock()) m->color = c;
               },
               end, duration)
        .SetTarget(material.get());
}

}  // namespace engine
