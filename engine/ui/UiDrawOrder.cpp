#include "engine/ui/UiDrawOrder.h"

#include "engine/ui/CanvasGroup.h"

namespace engine {

namespace {

struct GroupState {
    float alpha = 1;
    bool blocksRaycasts = true;
};

// As CanvasGroup's Effective* read it: a group that ignores its parents drops what came from
// above this object, and every group on the object still counts.
GroupState ApplyGroups(const GameObject& object, GroupState above) {
    std::vector<CanvasGroup*> groups = object.GetComponents<CanvasGroup>();
    std::erase_if(groups, [](const CanvasGroup* g) { return !g->Enabled(); });
    for (const CanvasGroup* group : groups)
        if (group->IgnoreParentGroups()) above = {};
    for (const CanvasGroup* group : groups) {
        above.alpha *= group->Alpha();
        above.blocksRaycasts &= group->BlocksRaycasts();
    }
    return above;
}

void Visit(const GameObject& object, Canvas& canvas, GroupState state,
           const std::function<void(const GraphicInDrawOrder&)>& visit) {
    if (!object.ActiveSelf() || object.IsDestroying()) return;
    state = ApplyGroups(object, state);
    for (Graphic* graphic : object.GetComponents<Graphic>())
        if (graphic->Enabled()) visit({*graphic, canvas, state.alpha, state.blocksRaycasts});
    for (const Transform* child : object.transform().Children())
        Visit(child->gameObject(), canvas, state, visit);
}

}  // namespace

void ForEachGraphicInDrawOrder(const std::function<void(const GraphicInDrawOrder&)>& visit) {
    for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder()) {
        // A root canvas's parents may carry groups too.
        const GameObject& root = canvas->gameObject();
        GroupState above;
        if (Transform* parent = root.transform().Parent()) {
            above.alpha = CanvasGroup::EffectiveAlpha(parent->gameObject());
            above.blocksRaycasts = CanvasGroup::EffectiveBlocksRaycasts(parent->gameObject());
        }
        Visit(root, *canvas, above, visit);
    }
}

Graphic* RaycastTopGraphic(Vec2 screenPoint) {
    Graphic* top = nullptr;
    ForEachGraphicInDrawOrder([&](const GraphicInDrawOrder& g) {
        if (g.blocksRaycasts && g.graphic.RaycastTarget() &&
            g.graphic.ContainsScreenPoint(screenPoint))
            top = &g.graphic;
    });
    return top;
}

}  // namespace engine
