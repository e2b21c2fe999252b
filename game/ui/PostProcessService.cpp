/*
 * Pulses a vignette on the screen while the board is nearly full. CheckBoardFill makes the
 * decision after a new game, after each player action and after a crush, and starts or stops the
 * pulse. SetIntensity is the path by which the tween's values reach the screen.
 */
#include "game/ui/PostProcessService.h"

#include "codebase/container/ServiceLocator.h"
#include "engine/render/PostProcess.h"
#include "game/boosters/BoosterService.h"
#include "game/boosters/CrushBoosterHandler.h"
#include "game/play/HexTileBoardController.h"
#include "game/spawn/HexTileManager.h"

namespace game {

void PostProcessService::Init(codebase::Container& container) {
    MyGameMonoService::Init(container);
    _hexManager = Locator()->Resolve<HexTileManager>();
    Locator()->Resolve<HexTileBoardController>()->OnPlayerActionEnded.Add(
        this, &PostProcessService::CheckBoardFill);
    // A crush empties a cell outside any action.
    auto* boosters = Locator()->Resolve<BoosterService>();
    if (CrushBoosterHandler* crush = boosters ? boosters->CrushBooster() : nullptr)
        crush->OnComplete.Add(this, &PostProcessService::CheckBoardFill);
}

void PostProcessService::HandleAfterNewGame(std::shared_ptr<BaseLevel> level) {
    MyGameMonoService::HandleAfterNewGame(std::move(level));
    CheckBoardFill();
}

void PostProcessService::CheckBoardFill() {
    float emptiness = _hexManager->GetEmptinessPercentage();
    // Emptiness is in percent and the setting is a fraction: with a setting of 0.75, an emptiness
    // of 25 gives 75 >= 75 and the pulse starts.
    if (100 - emptiness >= _boardFillRateForVignette * 100)
        PlayVignette();
    else
        StopVignette();
}

void PostProcessService::PlayVignette() {
    if (!hasVignette) return;
    // The flag comes first because SetIntensity sends 0 while it is off. A repeated call kills the
    // running pulse and begins again from 0, so two tweens never write together. The loop swings
    // up and back without end until it is killed.
    _vignetteOn = true;
    engine::Tweens::Kill(_vignetteTween);
    SetIntensity(0);
    _vignetteTween = engine::Tweens::To([this] { return _vignetteIntensity; },
                                        [this](float intensity) { SetIntensity(intensity); },
                                        PulseIntensity, PulseSeconds)
                         .SetLoops(-1, engine::LoopType::Yoyo)
                         .SetAutoKill(false)
                         .BindTo(Life());
}

void PostProcessService::StopVignette() {
    // The tween is killed before the value is cleared, so it cannot raise it again.
    engine::Tweens::Kill(_vignetteTween);
    _vignetteOn = false;
    SetIntensity(0);
}

void PostProcessService::SetIntensity(float intensity) {
    _vignetteIntensity = intensity;
    engine::PostProcess::SetVignetteIntensity(_vignetteOn ? intensity : 0);
}

void PostProcessService::OnDestroy() {
    // The intensity is set through a static call and not on this object, so a lit vignette is
    // cleared here.
    if (_vignetteOn) engine::PostProcess::SetVignetteIntensity(0);
}

}  // namespace game
