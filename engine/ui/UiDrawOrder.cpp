#include "engine/ui/UiDrawOrder.h"

#include "engine/ui/CanvasGroup.h"

namespace engine {

namespace {

struct GroupState {
    float alpha = 1;
    bool blocksRaycasts = true;
};

// The interface pieces of one object, found in one pass over its components (the walk's main
// cost is telling component types apart).
struct Pieces {
    Graphic* graphic = nullptr;  // an object draws at most one graphic
    RectTransform* rect = nullptr;
    GroupState groups;
    bool groupIgnoresParents = false;
};

Pieces FindPieces(const GameObject& object) {
    Pieces pieces;
    for (const auto& component : object.Components()) {
        Component* c = component.get();
        if (c->IsDestroying()) continue;
        if (auto* graphic = dynamic_cast<Graphic*>(c)) {
            if (graphic->Enabled()) pieces.graphic = graphic;
        } else if (auto* rect = dynamic_cast<RectTransform*>(c)) {
            pieces.rect = rect;
        } else if (auto* group = dynamic_cast<CanvasGroup*>(c); group && group->Enabled()) {
            pieces.groups.alpha *= group->Alpha();
            pieces.groups.blocksRaycasts &= group->BlocksRaycasts();
            pieces.groupIgnoresParents |= group->IgnoreParentGroups();
        }
    }
    return pieces;
}

// As CanvasGroup's Effective* read it: a group that ignores its parents drops what came from
// above this object, and every group on the object still counts.
GroupState Combine(GroupState above, const Pieces& pieces) {
    if (pieces.groupIgnoresParents) return pieces.groups;
    return {above.alpha * pieces.groups.alpha,
            above.blocksRaycasts && pieces.groups.blocksRaycasts};
}

struct Walk {
    Canvas& canvas;
    const std::function<void(const GraphicInDrawOrder&)>& visit;
};

// `parentSize` is the parent's rect size, zero when the parent has no RectTransform.
void Visit(const GameObject& object, const Walk& walk, GroupState state, const Mat4& parentToWorld,
           Vec2 parentSize) {
    if (!object.ActiveSelf() || object.IsDestroying()) return;
    Pieces pieces = FindPieces(object);
    state = Combine(state, pieces);
    const Transform& t = object.transform();
    Mat4 toWorld = parentToWorld * Mat4::TRS(t.LocalPosition(), t.LocalRotation(), t.LocalScale());
    Rect rect = pieces.rect ? pieces.rect->GetRectWithin(parentSize) : Rect{};
    if (pieces.graphic)
        walk.visit(
            {*pieces.graphic, walk.canvas, state.alpha, state.blocksRaycasts, toWorld, rect});
    for (const Transform* child : t.Children())
        Visit(child->gameObject(), walk, state, toWorld, rect.Size());
}

}  // namespace

void ForEachGraphicInDrawOrder(const std::function<void(const GraphicInDrawOrder&)>& visit) {
    for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder()) {
        // A root canvas's parents may carry groups and a pose too.
        const GameObject& root = canvas->gameObject();
        GroupState above;
        Mat4 parentToWorld = Mat4::Identity();
        if (Transform* parent = root.transform().Parent()) {
            above.alpha = CanvasGroup::EffectiveAlpha(parent->gameObject());
            above.blocksRaycasts = CanvasGroup::EffectiveBlocksRaycasts(parent->gameObject());
            parentToWorld = parent->LocalToWorld();
        }
        Visit(root, Walk{*canvas, visit}, above, parentToWorld, {});
    }
}

Graphic* RaycastTopGraphic(Vec2 screenPoint) {
    Graphic* top = nullptr;
    ForEachGraphicInDrawOrder([&](const GraphicInDrawOrder& g) {
        if (g.blocksRaycasts && g.graphic.RaycastTarget() &&
            RectTransform::ContainsScreenPoint(g.localToWorld, g.rect, screenPoint))
            top = &g.graphic;
    });
    return top;
}

}  // namespace engine
