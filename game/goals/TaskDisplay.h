#pragma once
// One task icon of the top bar: a picture (a palette colour with its symbol, or the sprite of a
// special task), the number still to collect and a tick once the task is done.
#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/ColorPaletteData.h"

namespace game {

class TaskDisplay : public engine::Behaviour {
public:
    static constexpr float ClaimPunch = 0.2f;          // scale added on every axis
    static constexpr float ClaimPunchDuration = 0.2f;  // seconds

    // Scene settings (the icon template).
    engine::Image* image = nullptr;         // the icon
    engine::Image* symbolImage = nullptr;   // the colour's symbol over the icon; may be null
    engine::Text* remainingText = nullptr;  // the number still to collect
    engine::GameObject* check = nullptr;    // the tick shown when the task is done

    // A palette colour: the icon tinted with it, its symbol over it.
    void Init(engine::Color color, TileSymbol symbol = TileSymbol::None);
    // A special task: the icon shows `sprite`, untinted, with no symbol.
    void Init(const std::string& sprite);
    // The number shows while `remaining` is above 0, the tick from 0 down.
    void SetRemainingText(int remaining);
    // Finishes the icon's running animation, then punches its scale.
    void PlayClaimed();

    TileSymbol Symbol() const { return _symbol; }

private:
    TileSymbol _symbol = TileSymbol::None;
};

// The sprite the interface draws for a colour's symbol ("symbol-circle"); empty for None.
std::string SymbolSpriteName(TileSymbol symbol);

}  // namespace game
