#pragma once
// One cell of the multiplier roulette: its multiplier as "x{n}", lit while the pin is over it
// and shown at half brightness otherwise.
#include "engine/math/Vector.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace codebase {

class MultiplierCell final : public engine::Behaviour {
public:
    // Scene settings.
    engine::Text* multiplierText = nullptr;
    engine::Image* multiplierImage = nullptr;
    int multiplier = 1;

    int Multiplier() const { return multiplier; }
    // Captures the colours it shows when lit and writes its label.
    void Init();
    void Activate();
    // The captured colours with red, green and blue halved; alpha kept.
    void Deactivate();

private:
    engine::Color _initialTextColor;
    engine::Color _initialImageColor;
};

}  // namespace codebase
