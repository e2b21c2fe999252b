/*
 * Drives a tutorial's element list as a small state machine: StartTutorial resets the index and
 * calls Iterate, which takes one element and either waits or goes straight on to the next. A phase
 * becomes current a frame later through BecomeCurrent, StartPhase puts up its text, hand and
 * arrows, and its end event leads to EndPhase and then Iterate again. Once the index has passed
 * the last element, EndTutorial fades the panel and stores the completion. The phase methods use
 * the hand that StartTutorial makes, so they count on it having run.
 */
#include "game/tutorial/BaseTutorialService.h"

#include "codebase/scheduling/Invoker.h"
#include "codebase/tween/TweenExtensions.h"
#include "engine/core/Error.h"
#include "engine/core/Input.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/TransformTweens.h"

namespace game {

namespace {

constexpr float ArrowJumpSeconds = 1;
constexpr float ArrowJumpAmount = 30;

}  // namespace

void BaseTutorialService::StartTutorial(std::shared_ptr<BaseTutorial> tutorial,
                                        std::string tutorialId) {
    // Compares the objects, not the ids: a second script built under the same id replaces the
    // running one.
    if (tutorial == _currentTutorial) return;
    // Has to come before _tutorialId is overwritten, since EndTutorial stores the completion under
    // the old id.
    if (_isTutorialStarted) EndTutorial();
    _currentTutorial = std::move(tutorial);
    _tutorialId = std::move(tutorialId);
    _isTutorialStarted = true;
    codebase::TweenExtensions::FadeIn(*tutorialPanel, PanelFadeSeconds);
    _arrows.clear();
    // The hand of a tutorial ended before goes with it.
    if (_hand) gameObject().scene().Destroy(&_hand->gameObject());
    _hand = gameObject().scene().Instantiate(*handTemplate, &tutorialCanvas->transform());
    _hand->gameObject().SetActive(true);
    _hand->Init(mainCamera, tutorialCanvas);
    _hand->SetDurations(TutoHand::DefaultSeconds, TutoHand::DefaultSeconds,
                        TutoHand::DefaultSeconds);
    _hand->TurnOff();
    _phaseIndex = 0;
    // Comes last because leading callbacks run inside this call and may already rely on the hand,
    // the id and the current tutorial.
    Iterate();
}

void BaseTutorialService::Iterate() {
    if (!_currentTutorial) return;
    const auto& elements = _currentTutorial->TutorialElements;
    if (_phaseIndex >= elements.size()) {
        EndTutorial();
        return;
    }
    // The index moves on before the element acts, so an Iterate made from a callback or a later
    // event takes the following element. With 3 elements, the fourth call finds index 3 and ends
    // the tutorial.
    const BaseTutorial::Element& element = elements[_phaseIndex++];
    // What waits (a phase's frame, an interval) belongs to this tutorial: a tutorial started
    // meanwhile replaces it, and the wait then ends in nothing.
    std::weak_ptr<BaseTutorial> owner = _currentTutorial;
    // The weak pointer lets a replaced tutorial be freed while a wait is pending, and the expired
    // check keeps a freed owner from matching an empty _currentTutorial.
    auto stillCurrent = [this, owner] {
        return !owner.expired() && owner.lock() == _currentTutorial;
    };
    if (auto* phase = std::get_if<std::shared_ptr<TutorialPhase>>(&element); phase && *phase) {
        codebase::Invoker::InvokeAfterFrame(
            [this, stillCurrent, next = *phase] {
                if (stillCurrent()) BecomeCurrent(next);
            },
            1, this);
    } else if (auto* callback = std::get_if<std::function<void()>>(&element);
               callback && *callback) {
        (*callback)();
        // Consecutive callbacks run one after another in the same call, with no frame between
        // them.
        Iterate();
    } else if (auto* seconds = std::get_if<float>(&element)) {
        engine::Tweens::DelayedCall(*seconds, [this, stillCurrent] {
            if (stillCurrent()) Iterate();
        }).BindTo(Life());
    }
    // An empty step stops the tutorial where it is.
}

void BaseTutorialService::BecomeCurrent(std::shared_ptr<TutorialPhase> phase) {
    _currentPhase = phase;
    TutorialPhase* raw = phase.get();
    // The handler keeps a raw pointer because a shared one, stored in the phase's own event, would
    // make the phase own itself. The tutorial's element list still holds the phase after EndPhase
    // drops _currentPhase.
    _currentPhaseHandler = phase->EndPhaseCallback.Add(Life(), [this, raw] {
        raw->EndPhaseCallback.Remove(_currentPhaseHandler);
        // Zeroed so that EndPhase does not remove the same handler again.
        _currentPhaseHandler = 0;
        // Runs while the phase is still current and its text, hand and arrows are still up.
        if (raw->OnComplete) raw->OnComplete();
        EndPhase();
        Iterate();
    });
    if (phase->OnStart) phase->OnStart();
    StartPhase(*phase);
}

void BaseTutorialService::StartPhase(TutorialPhase& phase) {
    // When the previous phase kept its text and this one has the same, the text stays as it is
    // instead of playing its opening again.
    if (phase.IsTextOn && !(IsTextShown() && tutorialText->GetText() == phase.Text))
        OpenText(phase.Text, TextSeconds);
    if (phase.IsHandOn) {
        if (phase.IsHandDurationsChanged)
            _hand->SetDurations(phase.HandFadeDuration, phase.HandScaleDuration,
                                phase.HandMoveDuration);
        else
            _hand->SetDefaultDurations();
        _hand->SetTarget(phase.HandPath, phase.HandPathPositionSpace);
    }
    if (phase.HideHandOnTouch && !_touchWatcher.IsRunning())
        _touchWatcher = StartRoutine(WatchTouches());
    for (const TutorialArrowData& arrow : phase.ArrowData) ShowArrow(arrow);
}

void BaseTutorialService::ShowArrow(const TutorialArrowData& data) {
    engine::Image* arrow = gameObject().scene().Instantiate(*arrowTemplate, arrowHolder);
    arrow->gameObject().SetActive(true);
    arrow->transform().SetPosition(data.Position);
    arrow->transform().SetRotation(engine::Quat::Euler(0, 0, data.Rotation));
    if (data.PlayJumpAim)
        codebase::TweenExtensions::PlayJumpAnimation(arrow->gameObject(), ArrowJumpSeconds,
                                                     ArrowJumpAmount, 1, -1, 0);
    _arrows.push_back(arrow);
}

void BaseTutorialService::EndPhase() {
    if (!_currentPhase) return;
    // A phase ended without its event (another tutorial started) stops being listened to, so
    // its event cannot end the phase that is current then.
    if (_currentPhaseHandler) _currentPhase->EndPhaseCallback.Remove(_currentPhaseHandler);
    _currentPhaseHandler = 0;
    // Text kept by one phase stays up until a later phase ends without the flag, even if that
    // later phase has no text of its own.
    if (!_currentPhase->KeepTextWhenPhaseEnds) CloseText(TextSeconds);
    _hand->TurnOff();
    StopRoutine(_touchWatcher);
    for (engine::Image* arrow : _arrows) {
        engine::Tweens::KillByTarget(&arrow->gameObject());
        arrow->gameObject().SetActive(false);
    }
    _currentPhase.reset();
}

void BaseTutorialService::EndTutorial() {
    EndPhase();
    codebase::TweenExtensions::FadeOut(*tutorialPanel, PanelFadeSeconds);
    SetTutorialCompleted(_tutorialId);
}

void BaseTutorialService::SetTutorialCompleted(const std::string& id) {
    engine::CurrentPrefs().SetInt(TutorialSaveHash + id, 1);
}

bool BaseTutorialService::IsTutorialCompleted(const std::string& id) {
    return engine::CurrentPrefs().GetInt(TutorialSaveHash + id, 0) == 1;
}

engine::Transform& BaseTutorialService::TextRoot() const {
    return tutorialTextPanel ? tutorialTextPanel->transform() : tutorialText->transform();
}

// Turns false as soon as CloseText starts, while the panel is still shrinking, so a following
// phase with the same text opens it afresh.
bool BaseTutorialService::IsTextShown() const {
    return _textShown && TextRoot().gameObject().ActiveSelf();
}

void BaseTutorialService::OpenText(const std::string& text, float duration) {
    // Finishes a close that is still running, which would otherwise deactivate the root after it
    // has been activated here.
    engine::Tweens::Complete(_textTween);
    tutorialText->SetText(text);
    engine::Transform& root = TextRoot();
    root.gameObject().SetActive(true);
    root.SetLocalScale(engine::Vec3::Zero());
    _textShown = true;
    _textTween = engine::DOScale(root, 1, duration).SetEase(engine::Ease::OutBack).BindTo(Life());
}

void BaseTutorialService::CloseText(float duration) {
    engine::Tweens::Complete(_textTween);
    engine::Ref<engine::GameObject> root = &TextRoot().gameObject();
    _textShown = false;
    _textTween = engine::DOScale(TextRoot(), 0, duration)
                     .SetEase(engine::Ease::InBack)
                     .BindTo(Life())
                     .OnComplete([root] {
                         if (root) root->SetActive(false);
                     });
}

// Has no end of its own: EndPhase and OnDestroy stop it. If the pointer goes down and up within
// one frame, Hide runs first and Show then replaces its fade, so the hand ends visible.
engine::Routine BaseTutorialService::WatchTouches() {
    while (true) {
        co_await engine::NextFrame();
        if (!_hand) continue;
        if (engine::Input::PointerDown()) _hand->Hide(TouchFadeSeconds);
        if (engine::Input::PointerUp()) _hand->Show(TouchFadeSeconds);
    }
}

void BaseTutorialService::OnDestroy() {
    StopRoutine(_touchWatcher);
}

}  // namespace game
