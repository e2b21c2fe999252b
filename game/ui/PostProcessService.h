#pragma once
// The vignette that warns of a nearly full board: at the start of a level, after every player
// action and when crush mode ends, a board filled to _boardFillRateForVignette or more pulses
// the vignette (each such check restarts the pulse from 0); a less full board switches it off.
// The pulse drives the engine's screen effect (engine::PostProcess), which draws nothing at
// intensity 0.
#include "engine/tween/Tween.h"
#include "game/app/GameMonoService.h"

namespace game {

class HexTileManager;

class PostProcessService final : public MyGameMonoService {
public:
    static constexpr float PulseIntensity = 0.25f;
    static constexpr float PulseSeconds = 0.5f;

    // Scene setting: whether the post-processing profile carries a vignette at all.
    bool hasVignette = true;

    bool VignetteOn() const { return _vignetteOn; }
    float VignetteIntensity() const { return _vignetteIntensity; }

    void Init(codebase::Container& container) override;
    void HandleAfterNewGame(std::shared_ptr<BaseLevel> level) override;
    // Pulses or stops the vignette for the board as it is now.
    void CheckBoardFill();
    void PlayVignette();
    void StopVignette();
    // The screen effect is class-wide: it must not keep pulsing into the next scene.
    void OnDestroy() override;

private:
    void SetIntensity(float intensity);

    HexTileManager* _hexManager = nullptr;
    REMOTE(float, _boardFillRateForVignette, 0.9f);
    engine::TweenHandle _vignetteTween;
    bool _vignetteOn = false;
    float _vignetteIntensity = 0;
};

}  // namespace game
