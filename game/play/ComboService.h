#pragma once
// Rewards several claims within one player action with a short "Combo x{0}" label: counts the
// claims whose animation finished during the action and, from the threshold on, pops the label
// and counts its number up. No effect on play, tasks or coins.
#include <vector>

#include "codebase/remote/RemoteAttribute.h"
#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/app/GameMonoService.h"
#include "game/play/HexTileBoardController.h"

namespace game {

class HexTileBase;

class ComboService final : public MyGameMonoService {
public:
    // Scene settings.
    engine::Text* comboText = nullptr;  // kept at scale 0 while not shown
    std::vector<engine::Color> colors;  // by combo number; never empty

    int ComboCount() const { return _comboCount; }
    bool IsCounting() const { return _isCounting; }
    int TextValue() const { return textValue; }  // the number the label shows

    void Init(codebase::Container& container) override;
    // After a win the board is no longer listened to.
    void HandleWin() override;
    void StartCounting();
    // A claim of the board (its cell, colour and count do not matter) while counting.
    void OnClaim(HexTileBase* tileBase, int i, int j);
    void EndCounting();

private:
    void PlayComboText();

    codebase::Dependency<HexTileBoardController> _boardController{this};
    REMOTE(int, _comboThreshold, 2);  // claims in one action before the label shows

    bool _isCounting = false;
    int _comboCount = 0;
    engine::TweenHandle _comboSequence;  // the label's scale
    engine::TweenHandle _textTween;      // the label's count
    int textValue = 0;
};

}  // namespace game
