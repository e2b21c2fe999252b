/*
 * Turns the end of a level into what the player sees. A win stores its progress, starts sound and
 * confetti, then waits before queuing the win panel; a fail queues its panel at once. The skip
 * button reaches a win through the game manager instead of opening the panel itself.
 */
#include "game/ui/UIService.h"

#include "codebase/container/ServiceLocator.h"
#include "codebase/pool/Pool.h"
#include "codebase/tween/TweenExtensions.h"
#include "game/play/HexTileBoardController.h"
#include "game/ui/AudioService.h"

namespace game {

void UIService::Init(codebase::Container& container) {
    MyGameMonoService::Init(container);
    // The confetti list is not checked: when empty it simply plays nothing. A missing audio
    // service is tolerated too.
    engine::Check(
        mainCanvas && gainTextTemplate && inGamePanel && winPanel && failPanel && tapToSkipButton,
        "UIService is missing one of its scene elements");
    _audioService = Locator()->Resolve<AudioService>();
    codebase::Pool::AddPoolTemplate(gainTextTemplate, &mainCanvas->gameObject(), ReadyGainTexts,
                                    false);
    inGamePanel->Init(Locator());
    winPanel->Init(Locator());
    failPanel->Init(Locator());
}

void UIService::HandleWin() {
    // Stored right away, so the progress does not depend on the panel that opens later.
    winPanel->StoreWinProgress();
    tapToSkipButton->gameObject().SetActive(false);
    if (_audioService) _audioService->PlayWinSound();
    PlayConfetti();
    StartRoutine(OpenWinPanelLater());
}

engine::Routine UIService::OpenWinPanelLater() {
    co_await engine::SecondsRealtime(WinPanelDelaySeconds);
    // The callback keeps its own copy of the panel pointer, so it needs nothing from this routine
    // when the queue runs it.
    _popUpService->OpenPopUp([panel = winPanel] { panel->OpenPanel(); }, false);
}

void UIService::HandleFail() {
    _popUpService->OpenPopUp([panel = failPanel] { panel->OpenPanel(); }, false);
}

void UIService::OpenTapToSkip() {
    tapToSkipButton->gameObject().SetActive(true);
}

bool UIService::IsTapToSkipOpen() const {
    return tapToSkipButton->gameObject().ActiveSelf();
}

void UIService::OnTapToSkipClicked() {
    // The board's routines end before the win is declared, so they do not carry on behind it.
    if (auto* board = Locator()->Resolve<HexTileBoardController>()) board->StopAllRoutines();
    _manager->SetIsPlaying(true);
    _manager->Win();
}

void UIService::PlayGainText(const std::string& text, engine::Vec3 position,
                             engine::Transform& parent) {
    engine::Text* label = codebase::Pool::Get(gainTextTemplate);
    // Pooled texts wait under the main canvas, so the label moves to the caller's parent before
    // its animation starts.
    label->transform().SetParent(&parent);
    codebase::TweenExtensions::PlayGain(*label, text, position, GainRise, GainSeconds,
                                        engine::Ease::OutQuad, 0);
}

void UIService::PlayConfetti() {
    for (engine::ParticleSystem* system : confetti) system->Play();
}

}  // namespace game
