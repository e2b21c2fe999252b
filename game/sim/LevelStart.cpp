/*
 * Puts the stored player state in place and then loads the game scene, so that the scene starts on
 * the wanted level. The order matters throughout: level counter, tutorial marks and PendingLevel
 * are written before LoadGameScene, which loads the scene and runs one frame. RegularLevelRecord
 * uses the same path to find out which record a level number leads to, and StartLevel builds on it
 * when a seed is to replace the record's own.
 */
#include "game/sim/LevelStart.h"

#include "codebase/inventory/InventoryItem.h"
#include "engine/core/Engine.h"
#include "engine/core/Error.h"
#include "engine/scene/SceneManager.h"
#include "game/app/GameContainer.h"
#include "game/app/GameManager.h"
#include "game/app/GameScene.h"
#include "game/boosters/Booster.h"
#include "game/boosters/BoosterService.h"
#include "game/level/LevelService.h"
#include "game/tutorial/TutorialService.h"

namespace game {

namespace {

void LoadGameScene() {
    RegisterGameScene();
    engine::SceneManager::LoadNow(GameSceneName);
    engine::Engine::Current().RunFrame();
}

}  // namespace

void SetStoredLevelCounter(int regularLevelsWon) {
    codebase::InventoryItem levels;
    levels.SetClassName("LevelItem");
    levels.Init(0, "PlayerInventory");
    levels.SetAmount(regularLevelsWon);
}

void MarkAnnouncementsSeen() {
    codebase::InventoryItem firstUnlock;
    firstUnlock.Init(0, std::string(BoosterService::CrushBoosterId) + Booster::UnlockHash);
    firstUnlock.SetAmount(1);
}

void MarkTutorialsFinished() {
    TutorialService::SetTutorialCompleted(TutorialService::Tuto1Id);
    TutorialService::SetTutorialCompleted(TutorialService::TutoRotateId);
}

LevelData RegularLevelRecord(int level) {
    SetStoredLevelCounter(level - 1);
    MarkTutorialsFinished();
    // A record left from an earlier start would be handed to the scene instead of the level the
    // counter leads to.
    LevelService::PendingLevel.reset();
    LoadGameScene();
    auto* container = engine::CurrentScene().FindObjectOfType<GameContainer>();
    engine::Check(container != nullptr, "the game scene has no game container");
    auto current = container->Resolve<GameManager>()->CurrentLevel();
    engine::Check(current != nullptr, "the game scene started no level");
    if (current->IsBossLevel)
        throw engine::InputError("level " + std::to_string(level) +
                                 " is met as a boss level; another seed needs a regular level");
    // A level reads its record's own lists, so the record is the one sharing them.
    for (const LevelData& record : container->Resolve<LevelService>()->AllLevels())
        if (record.tasks.get() == &current->Tasks()) return record.Clone();
    throw engine::ProgrammingError("the level service played a record it does not list");
}

void StartLevel(const LevelChoice& choice) {
    LevelService::PendingLevel.reset();
    MarkTutorialsFinished();
    std::optional<LevelData> record;
    if (choice.record) record = choice.record->Clone();
    if (choice.level) {
        // Only the record can carry a seed, so a numbered level with a seed needs its record
        // first, and the scene is loaded twice. If the choice also holds a record, that one is
        // played and the number just sets the counter.
        if (choice.seed && !record) record = RegularLevelRecord(*choice.level);
        SetStoredLevelCounter(*choice.level - 1);
    }
    if (record && choice.seed) {
        record->customSeed = true;
        record->seed = *choice.seed;
    }
    // Without a record this stores an empty optional, and the stored counter decides the level.
    LevelService::PendingLevel = std::move(record);
    LoadGameScene();
}

}  // namespace game
