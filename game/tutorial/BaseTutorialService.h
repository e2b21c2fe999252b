#pragma once
// Plays one scripted tutorial at a time: runs its steps in order, shows each phase (the
// instruction text, the pointing hand, arrows) until the phase's game event fires, and stores the
// tutorial as completed at its end under TutorialSaveHash + its id. While a phase hides the hand
// on touch, a watcher fades the hand out while the finger is down.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/app/GameMonoService.h"
#include "game/tutorial/BaseTutorial.h"
#include "game/tutorial/TutoHand.h"

namespace engine {
class Camera;
}

namespace game {

class BaseTutorialService : public GameMonoService {
public:
    static constexpr const char* TutorialSaveHash = "is-tutorial-completed-";
    static constexpr float PanelFadeSeconds = 0.5f;
    static constexpr float TextSeconds = 0.5f;
    static constexpr float TouchFadeSeconds = 0.2f;

    // Scene settings.
    engine::Camera* mainCamera = nullptr;
    engine::Canvas* tutorialCanvas = nullptr;
    engine::CanvasGroup* tutorialPanel = nullptr;  // holds the tutorial interface
    TutoHand* handTemplate = nullptr;
    engine::Text* tutorialText = nullptr;
    // The soft panel the text sits on; it opens and closes with the text (the text's own object
    // when there is none).
    engine::RectTransform* tutorialTextPanel = nullptr;
    engine::Image* arrowTemplate = nullptr;
    engine::Transform* arrowHolder = nullptr;

    bool IsTutorialStarted() const { return _isTutorialStarted; }
    TutoHand* Hand() const { return _hand; }
    const std::shared_ptr<BaseTutorial>& CurrentTutorial() const { return _currentTutorial; }
    const std::shared_ptr<TutorialPhase>& CurrentPhase() const { return _currentPhase; }
    const std::string& TutorialId() const { return _tutorialId; }
    // The arrows made in this tutorial, shown or not.
    const std::vector<engine::Image*>& Arrows() const { return _arrows; }
    bool IsTouchWatcherRunning() const { return _touchWatcher.IsRunning(); }

    // A tutorial already current is not started again; one started before is ended first.
    virtual void StartTutorial(std::shared_ptr<BaseTutorial> tutorial, std::string tutorialId);
    virtual void EndTutorial();
    virtual void Iterate();
    virtual void StartPhase(TutorialPhase& phase);
    virtual void EndPhase();

    static void SetTutorialCompleted(const std::string& id);
    static bool IsTutorialCompleted(const std::string& id);

    void OpenText(const std::string& text, float duration);
    void CloseText(float duration);
    // Whether the instruction text is up (opening or open).
    bool IsTextShown() const;

    void OnDestroy() override;

private:
    void BecomeCurrent(std::shared_ptr<TutorialPhase> phase);
    engine::Routine WatchTouches();
    engine::Transform& TextRoot() const;
    void ShowArrow(const TutorialArrowData& data);

    bool _isTutorialStarted = false;
    TutoHand* _hand = nullptr;
    engine::RoutineHandle _touchWatcher;
    size_t _phaseIndex = 0;
    std::shared_ptr<BaseTutorial> _currentTutorial;
    std::shared_ptr<TutorialPhase> _currentPhase;
    engine::HandlerId _currentPhaseHandler = 0;  // the service's handler on its end event
    std::string _tutorialId;
    std::vector<engine::Image*> _arrows;
    engine::TweenHandle _textTween;
    bool _textShown = false;
};

}  // namespace game
