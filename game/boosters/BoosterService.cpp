/*
 * Configures the boosters from remote texts, hands out free tokens on certain levels, and shows
 * the shared unlock and info panels. Init fixes the settings before it initialises the boosters,
 * since a booster takes its price and unlock level only then. Both panels run through OpenPanel
 * and ClosePanel, each with its own open flag and PanelRequest, which keep a delayed opening from
 * acting after a close.
 */
#include "game/boosters/BoosterService.h"

#include "codebase/container/ServiceLocator.h"
#include "codebase/scheduling/Invoker.h"
#include "codebase/scheduling/StringExtensions.h"
#include "codebase/tween/TweenExtensions.h"
#include "engine/storage/Prefs.h"
#include "game/tutorial/TutorialService.h"
#include "game/ui/PopUpService.h"

namespace game {

using codebase::StringExtensions::ParseIntList;

namespace {

// Exactly two well-formed integers, or nothing.
bool ReadPair(const std::string& text, int& first, int& second) {
    codebase::StringExtensions::IntList list = ParseIntList(text, ",");
    // Both outputs stay untouched on failure, so callers keep the values they had: "5,100" gives 5
    // and 100, while "5" gives nothing.
    if (list.isThereAnyBroken || list.values.size() != 2) return false;
    first = list.values[0];
    second = list.values[1];
    return true;
}

std::vector<std::string> SplitEntries(const std::string& text) {
    std::vector<std::string> entries;
    size_t start = 0;
    for (size_t at = text.find(';'); at != std::string::npos; at = text.find(';', start)) {
        entries.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    // The rest after the last semicolon is always added, even when empty: "a;b;" makes three
    // entries and an empty text makes one.
    entries.push_back(text.substr(start));
    return entries;
}

}  // namespace

std::string BoosterService::DefaultBoostersDetails() {
    return std::to_string(DefaultUndoFirstLevel) + "," + std::to_string(DefaultUndoCost);
}

int BoosterService::LastTokenLevelIndex() {
    return engine::CurrentPrefs().GetInt(LastTokenLevelKey, 0);
}

void BoosterService::SetLastTokenLevelIndex(int levelIndex) {
    engine::CurrentPrefs().SetInt(LastTokenLevelKey, levelIndex);
}

void BoosterService::Init(codebase::Container& container) {
    MyGameMonoService::Init(container);
    _popUpService = Locator()->Resolve<PopUpService>();
    // Cleared so that a repeated Init does not list a booster twice.
    _boosters.clear();
    if (crushBooster) _boosters.push_back(crushBooster);
    InitRc();
    // The first level teaches the plain drops: no booster there, whatever the remote says.
    auto* tutorials = Locator()->Resolve<TutorialService>();
    // This comes after InitRc, which could overwrite it, and before InitBoosters, which passes it
    // on. Booster::Init treats unlock level 0 as locked.
    if (tutorials && tutorials->IsLevelTutorial()) _undoFirstLevel = 0;
    // Attached before InitBoosters, because a first unlock is raised inside Booster::Init and
    // would be missed afterwards.
    for (Booster* booster : _boosters)
        booster->OnFirstUnlock.Add(Life(), [this, booster] { OpenUnlockPanel(*booster); });
    InitBoosters();
}

void BoosterService::InitRc() {
    std::vector<std::string> entries = SplitEntries(_boostersDetails.Get());
    // Three entries are required although only the first is read here; with another count, the
    // free-token text is not read either and all four settings stay as they are.
    if (entries.size() != 3) return;
    int level = 0, cost = 0;
    if (ReadPair(entries[0], level, cost)) {
        _undoFirstLevel = level;
        _undoCost = cost;
    }
    int period = 0, amount = 0;
    if (ReadPair(_boostersFreeToken.Get(), period, amount)) {
        _freeTokenPerLevel = period;
        _freeTokenAmount = amount;
    }
}

void BoosterService::InitBoosters() {
    if (crushBooster)
        crushBooster->Init(Locator(), CrushBoosterId, 1, _undoCost, _undoFirstLevel, false);
}

void BoosterService::HandleAfterNewGame(std::shared_ptr<BaseLevel>) {
    const int levelIndex = LevelIndex();
    // The marker blocks a second gift when a level is started again, or an earlier one is played.
    if (levelIndex <= 0 || levelIndex <= LastTokenLevelIndex()) return;
    // The zero test guards the remainder. With a period of 5, level index 4 is level 5 and earns a
    // gift.
    if (_freeTokenPerLevel == 0 || (levelIndex + 1) % _freeTokenPerLevel != 0) return;
    // The marker and the tokens it stands for land together, or the gift is lost or doubled.
    engine::CurrentPrefs().Batch([&](engine::Prefs&) {
        SetLastTokenLevelIndex(levelIndex);
        // The comparison is strict: at level 5 a booster unlocking at 4 gets tokens, one unlocking
        // at 5 does not.
        for (Booster* booster : _boosters)
            if (booster->UnlockLevel() < levelIndex + 1) booster->AddToken(_freeTokenAmount);
    });
}

void BoosterService::OpenUnlockPanel(Booster& booster) {
    OpenPanel(boosterUnlockPanel, _isUnlockPanelOpen, _unlockPanelRequest, booster,
              &Booster::UnlockPanel);
}

void BoosterService::CloseUnlockPanel() {
    ClosePanel(boosterUnlockPanel, _isUnlockPanelOpen, _unlockPanelRequest);
}

void BoosterService::OpenInfoPanel(Booster& booster) {
    OpenPanel(boosterInfoPanel, _isInfoPanelOpen, _infoPanelRequest, booster, &Booster::InfoPanel);
}

void BoosterService::CloseInfoPanel() {
    ClosePanel(boosterInfoPanel, _isInfoPanelOpen, _infoPanelRequest);
}

void BoosterService::OpenPanel(engine::CanvasGroup* frame, bool& openFlag, PanelRequest& request,
                               Booster& booster, engine::GameObject* (Booster::*content)() const) {
    engine::GameObject* own = (booster.*content)();
    // A booster without content for this panel leaves the flag, the ticket and the other contents
    // alone.
    if (!own) return;
    openFlag = true;
    for (Booster* each : _boosters)
        if (engine::GameObject* other = (each->*content)()) other->SetActive(false);
    // Open, close and open again within one frame leaves the flag true, but the first callback
    // holds ticket 1 against a current 2 and gives up, so the panel is queued once.
    const uint64_t ticket = ++request.ticket;
    PopUpService* popUps = _popUpService;
    // The callback keeps references to the flag and the request, so callers must pass members of
    // the service, not locals.
    codebase::Invoker::InvokeAfterFrame(
        [own, frame, popUps, &openFlag, &request, ticket] {
            if (!openFlag || request.ticket != ticket) return;
            // From here on ClosePanel has a pop-up to report closed.
            request.queued = true;
            own->SetActive(true);
            popUps->OpenPopUp(
                [frame] {
                    if (frame) codebase::TweenExtensions::FadeIn(*frame, PanelFadeSeconds);
                },
                false);
        },
        1, this);
}

void BoosterService::ClosePanel(engine::CanvasGroup* frame, bool& openFlag, PanelRequest& request) {
    // A second close does nothing, so the pop-up service hears of one closing per opening.
    if (!openFlag) return;
    openFlag = false;
    // Closed within the frame before it reached the queue: it never will, and there is no
    // pop-up to report closed (its late fade-in would otherwise cut the fade-out short).
    if (!request.queued) return;
    request.queued = false;
    PopUpService* popUps = _popUpService;
    // With a frame, the closing is reported through the fade-out's callback; without one there is
    // nothing to fade and it is reported at once.
    if (frame)
        codebase::TweenExtensions::FadeOut(*frame, PanelFadeSeconds,
                                           [popUps] { popUps->OnPopUpClosed(); });
    else
        popUps->OnPopUpClosed();
}

}  // namespace game
