/*
 * Fills one task icon and keeps its number and tick in step with the count given to it. One of the
 * two Init calls picks the picture, then SetRemainingText can run as often as the count changes,
 * and PlayClaimed adds the punch. The image is required, while the symbol, number and tick parts
 * are skipped when null.
 */
#include "game/goals/TaskDisplay.h"

#include "engine/core/Error.h"
#include "engine/tween/TransformTweens.h"

namespace game {

void TaskDisplay::Init(engine::Color color, TileSymbol symbol) {
    engine::Check(image != nullptr, "TaskDisplay::Init: the icon has no image");
    image->SetColor(color);
    _symbol = symbol;
    if (!symbolImage) return;
    symbolImage->SetSprite(SymbolSpriteName(symbol));
    // None has no sprite, so its object is hidden rather than left showing an empty image.
    symbolImage->gameObject().SetActive(symbol != TileSymbol::None);
}

void TaskDisplay::Init(const std::string& sprite) {
    engine::Check(image != nullptr, "TaskDisplay::Init: the icon has no image");
    image->SetSprite(sprite);
    _symbol = TileSymbol::None;
    if (symbolImage) symbolImage->gameObject().SetActive(false);
}

void TaskDisplay::SetRemainingText(int remaining) {
    if (remainingText) {
        remainingText->SetText(std::to_string(remaining));
        remainingText->gameObject().SetActive(remaining > 0);
    }
    if (check) check->SetActive(remaining <= 0);
}

void TaskDisplay::PlayClaimed() {
    engine::Check(image != nullptr, "TaskDisplay::PlayClaimed: the icon has no image");
    // Ending the earlier punch first brings the icon back to its rest scale, so quick claims don't
    // add up.
    engine::Tweens::CompleteByTarget(&image->gameObject());
    engine::DOPunchScale(image->transform(), engine::Vec3::One() * ClaimPunch, ClaimPunchDuration,
                         10, 1);
}

std::string SymbolSpriteName(TileSymbol symbol) {
    switch (symbol) {
        case TileSymbol::None:
            return "";
        case TileSymbol::Circle:
            return "symbol-circle";
        case TileSymbol::Triangle:
            return "symbol-triangle";
        case TileSymbol::Square:
            return "symbol-square";
        case TileSymbol::Diamond:
            return "symbol-diamond";
        case TileSymbol::Star:
            return "symbol-star";
        case TileSymbol::Cross:
            return "symbol-cross";
        case TileSymbol::Ring:
            return "symbol-ring";
        case TileSymbol::Bar:
            return "symbol-bar";
    }
    return "";
}

}  // namespace game
