/*
 * Switches a cell between its captured colours and a dimmed form of them. Init must run first,
 * while the cell still shows its lit colours.
 */
#include "codebase/ui/MultiplierCell.h"

#include <string>

#include "engine/core/Error.h"

namespace codebase {

namespace {

engine::Color Dimmed(engine::Color c) {
    return {c.r / 2, c.g / 2, c.b / 2, c.a};
}

}  // namespace

void MultiplierCell::Init() {
    engine::Check(multiplierText && multiplierImage, "a multiplier cell needs its text and image");
    _initialTextColor = multiplierText->GetColor();
    _initialImageColor = multiplierImage->GetColor();
    multiplierText->SetText("x" + std::to_string(multiplier));
}

void MultiplierCell::Activate() {
    multiplierText->SetColor(_initialTextColor);
    multiplierImage->SetColor(_initialImageColor);
}

void MultiplierCell::Deactivate() {
    // Dims the captured colour, not the current one, so repeated calls never darken further.
    multiplierText->SetColor(Dimmed(_initialTextColor));
    multiplierImage->SetColor(Dimmed(_initialImageColor));
}

}  // namespace codebase
