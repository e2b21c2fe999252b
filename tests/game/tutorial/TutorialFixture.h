#pragma once
// The game scene for the tutorials: a player who has not finished them (or some of them), the
// tutorial service, and a finger that follows the pointing hand.
#include <string>

#include "engine/storage/Prefs.h"
#include "game/play/PlayFixture.h"
#include "game/tutorial/TutorialService.h"

namespace testing_support {

class TutorialFixture : public PlayFixture {
protected:
    TutorialFixture() { ForgetTutorials(); }

    static void ForgetTutorials() {
        for (const char* id : {game::TutorialService::Tuto1Id, game::TutorialService::TutoRotateId})
            engine::CurrentPrefs().DeleteKey(std::string(game::TutorialService::TutorialSaveHash) +
                                             id);
        game::TutorialService::ForgetRunState();
    }
    static bool Completed(const char* id) { return game::TutorialService::IsTutorialCompleted(id); }
    game::TutorialService& Tutorials() { return Service<game::TutorialService>(); }

    // Runs frames until the first tutorial's drag phase is shown (its hand gesturing).
    bool WaitForDragPhase(int maxFrames = 300) {
        return engine.RunUntil(
            [&] {
                auto* container = engine::CurrentScene().FindObjectOfType<game::GameContainer>();
                if (!container || !container->GetServiceLocator()) return false;
                auto& t = *container->Resolve<game::TutorialService>();
                return t.CurrentPhase() && t.CurrentPhase()->IsHandOn && t.Hand() &&
                       t.Hand()->IsGesturing();
            },
            maxFrames);
    }
    // The finger presses where the hand's path starts, slides until the carried stack hangs over
    // the cell where the path ends, and lets go; then the action runs out.
    void FollowHand() {
        const auto& phase = *Tutorials().CurrentPhase();
        Press(ScreenOf(phase.HandPath.front()));
        Slide(HoldOver(CellAt(phase.HandPath.back())));
        Hold(60);
        Release();
    }
    game::HexTileBase& CellAt(engine::Vec3 world) {
        game::HexTileBase* nearest = nullptr;
        for (game::HexTileBase* c : Service<game::GridService>().TileBaseList())
            if (!nearest || engine::Vec3::Distance(c->transform().Position(), world) <
                                engine::Vec3::Distance(nearest->transform().Position(), world))
                nearest = c;
        return *nearest;
    }
};

}  // namespace testing_support
