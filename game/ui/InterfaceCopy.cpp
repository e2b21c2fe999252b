/*
 * Rebuilds a branch of the interface as plain display objects by walking it from the top down. For
 * each object CopyBranch creates a counterpart, copies its rect and graphics, then does the same
 * for the children under the new object. Components other than those handled here are not carried
 * over, which is why the result has no behaviour. Later changes to the original do not reach the
 * copy.
 */
#include "game/ui/InterfaceCopy.h"

#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

using namespace engine;

namespace {

// An object without a rect is left with its plain transform. Anchors are copied as they are, so a
// stretched rect takes its size from the new parent.
void CopyRect(const GameObject& from, GameObject& to) {
    const RectTransform* rect = from.GetComponent<RectTransform>();
    if (!rect) return;
    RectTransform& copy = EnsureRectTransform(to);
    copy.SetAnchors(rect->AnchorMin(), rect->AnchorMax());
    copy.SetPivot(rect->Pivot());
    copy.SetSizeDelta(rect->SizeDelta());
    copy.SetAnchoredPosition(rect->AnchoredPosition());
}

// Disabled components are skipped because they draw nothing. Raycast targets are switched off so
// presses reach what lies behind, and a group passes on only its alpha.
void CopyGraphics(const GameObject& from, GameObject& to) {
    if (const auto* image = from.GetComponent<Image>(); image && image->Enabled()) {
        auto* copy = to.AddComponent<Image>();
        copy->SetSprite(image->Sprite());
        copy->SetColor(image->GetColor());
        copy->SetType(image->GetType());
        copy->SetFillMethod(image->GetFillMethod());
        copy->SetFillOrigin(image->GetFillOrigin());
        copy->SetFillAmount(image->FillAmount());
        copy->SetPreserveAspect(image->PreserveAspect());
        copy->SetRaycastTarget(false);
    }
    if (const auto* text = from.GetComponent<Text>(); text && text->Enabled()) {
        auto* copy = to.AddComponent<Text>();
        copy->SetText(text->GetText());
        copy->SetColor(text->GetColor());
        copy->SetFontSize(text->FontSize());
        copy->SetAlignment(text->Alignment());
        copy->SetRichText(text->RichText());
        copy->SetRaycastTarget(false);
    }
    if (const auto* group = from.GetComponent<CanvasGroup>(); group && group->Enabled())
        to.AddComponent<CanvasGroup>()->SetAlpha(group->Alpha());
}

GameObject* CopyBranch(const GameObject& from, Transform& parent) {
    GameObject* to = from.scene().Create(from.Name(), &parent);
    CopyRect(from, *to);
    CopyGraphics(from, *to);
    to->transform().SetLocalRotation(from.transform().LocalRotation());
    to->transform().SetLocalScale(from.transform().LocalScale());
    // Children are copied in their existing order, which keeps siblings stacked as in the
    // original.
    for (Transform* child : from.transform().Children())
        CopyBranch(child->gameObject(), to->transform());
    // Inactive children are copied too and stay inactive, so hidden parts of the original do not
    // appear.
    to->SetActive(from.ActiveSelf());
    return to;
}

}  // namespace

GameObject* CopyInterface(const GameObject& original, Transform& parent) {
    GameObject* copy = CopyBranch(original, parent);
    // The top object is shown even if the original was hidden; the objects below keep their own
    // state.
    copy->SetActive(true);
    return copy;
}

}  // namespace game
