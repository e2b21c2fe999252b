#include "engine/ui/UiDrawOrder.h"

#include <cstring>

#include "engine/ui/CanvasGroup.h"

namespace engine {

namespace {

struct GroupState {
    float alpha = 1;
    bool blocksRaycasts = true;
};

// The interface pieces of one object, found in one pass over its components by the role each
// interface class gives itself.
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
        switch (c->Role()) {
            case Component::InterfaceRole::Graphic:
                if (auto* graphic = static_cast<Graphic*>(c); graphic->Enabled())
                    pieces.graphic = graphic;
                break;
            case Component::InterfaceRole::Rect:
                pieces.rect = static_cast<RectTransform*>(c);
                break;
            case Component::InterfaceRole::Group:
                if (auto* group = static_cast<CanvasGroup*>(c); group->Enabled()) {
                    pieces.groups.alpha *= group->Alpha();
                    pieces.groups.blocksRaycasts &= group->BlocksRaycasts();
                    pieces.groupIgnoresParents |= group->IgnoreParentGroups();
                }
                break;
            case Component::InterfaceRole::None:
                break;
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
    // Each object's world matrix is the one its transform keeps: the walk's product of the
    // matrices on the way down is the same product, once it starts from the same root matrix.
    bool keptMatrices;
};

// `parentSize` is the parent's rect size, zero when the parent has no RectTransform.
void Visit(const GameObject& object, const Walk& walk, GroupState state, const Mat4& parentToWorld,
           Vec2 parentSize) {
    if (!object.ActiveSelf() || object.IsDestroying()) return;
    Pieces pieces = FindPieces(object);
    state = Combine(state, pieces);
    const Transform& t = object.transform();
    Mat4 product;
    if (!walk.keptMatrices)
        product = parentToWorld * Mat4::TRS(t.LocalPosition(), t.LocalRotation(), t.LocalScale());
    const Mat4& toWorld = walk.keptMatrices ? t.LocalToWorld() : product;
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
        const Transform& t = root.transform();
        GroupState above;
        Mat4 parentToWorld = Mat4::Identity();
        if (Transform* parent = t.Parent()) {
            above.alpha = CanvasGroup::EffectiveAlpha(parent->gameObject());
            above.blocksRaycasts = CanvasGroup::EffectiveBlocksRaycasts(parent->gameObject());
            parentToWorld = parent->LocalToWorld();
        }
        // Under a parent the root's kept matrix is this very product. Without one it is the
        // root's own matrix, which the identity's product gives back bit for bit unless it
        // holds a negative zero or a value that is not finite: then the walk multiplies.
        const Mat4 rootToWorld =
            parentToWorld * Mat4::TRS(t.LocalPosition(), t.LocalRotation(), t.LocalScale());
        const bool kept = std::memcmp(&rootToWorld, &t.LocalToWorld(), sizeof rootToWorld) == 0;
        Visit(root, Walk{*canvas, visit, kept}, above, parentToWorld, {});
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
