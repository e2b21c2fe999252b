/*
 * Runs one booster's life: Init decides whether it is unlocked, Use takes payment, and the refresh
 * methods bring the button and labels in line with tokens, coins and game state. Coin changes and
 * game events trigger refreshes through Subscribe, whereas token changes are refreshed explicitly
 * by the methods that make them. Handlers for OnFirstUnlock must be attached before Init, which
 * raises it.
 */
#include "game/boosters/Booster.h"

#include <algorithm>

#include "codebase/container/ServiceLocator.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/RectTransform.h"
#include "game/app/GameManager.h"
#include "game/level/PlayerInventory.h"

namespace game {

void Booster::Init(codebase::ServiceLocator* locator, std::string id, int defaultTokenCount,
                   int cost, int unlockLevel, bool oneTimeUsable) {
    _cost = cost;
    _unlockLevel = unlockLevel;
    _tokenItem.Init(defaultTokenCount, id);
    _firstUnlockItem.Init(0, id + UnlockHash);
    _isOneTimeUsable = oneTimeUsable;
    _gameManager = locator->Resolve<GameManager>();
    _playerInventory = locator->Resolve<PlayerInventory>();
    engine::Check(_gameManager && _playerInventory,
                  "a booster needs the game manager and inventory");

    int levelIndex = _playerInventory->GetAmount<LevelItem>();
    // The level index counts from 0 and the unlock level from 1, so unlock level 5 is met from
    // index 4 on. An unlock level of 0 or less keeps the booster locked.
    _isUnlocked = _unlockLevel > 0 && levelIndex + 1 >= _unlockLevel;
    if (boosterButtonHolder) boosterButtonHolder->SetActive(_isUnlocked);
    // A locked booster stops here without subscriptions, so a later level's unlock takes another
    // Init.
    if (!_isUnlocked) return;
    if (_firstUnlockItem.Amount() == 0) {
        // Recorded before the event, so a listener already finds the unlock marked.
        _firstUnlockItem.SetAmount(1);
        OnFirstUnlock.Raise();
    }
    Subscribe();
    RefreshTexts();
}

void Booster::Subscribe() {
    _playerInventory->GetItem<CoinItem>().OnChange.Add(Life(),
                                                       [this](int) { RefreshInteractable(); });
    _gameManager->onAfterNewGame.Add(Life(),
                                     [this](std::shared_ptr<BaseLevel>) { RefreshInteractable(); });
    _gameManager->onPause.Add(Life(), [this] { RefreshInteractable(); });
    _gameManager->onResume.Add(Life(), [this] { RefreshInteractable(); });
    _gameManager->onGameWon.Add(Life(), [this] { TurnOff(); });
}

void Booster::Use() {
    PayTheCost();
    // Set before RefreshInteractable, which needs it to disable a one-time booster at once.
    _isUsed = true;
    RefreshTexts();
    RefreshInteractable();
    OnUse.Raise();
}

void Booster::PayTheCost() {
    // With 2 tokens one is left and the coins stay; with none, 100 coins and a price of 30 leave
    // 70.
    if (TokenCount() <= 0)
        SetCoin(Coin() - _cost);
    else
        _tokenItem.SetAmount(TokenCount() - 1);
}

void Booster::AddToken(int amount) {
    _tokenItem.SetAmount(TokenCount() + amount);
    RefreshTexts();
    RefreshInteractable();
}

void Booster::RefreshTexts() {
    const bool hasToken = TokenCount() > 0;
    if (costText) {
        costText->gameObject().SetActive(!hasToken);
        costText->SetText(std::to_string(_cost) + " " + CoinIconHash);
    }
    if (tokenHolder) tokenHolder->SetActive(hasToken);
    if (tokenCountText) tokenCountText->SetText(std::to_string(TokenCount()));
}

bool Booster::IsUsable() const {
    if (!_gameManager->IsPlaying() || _gameManager->IsPaused()) return false;
    if (_isOneTimeUsable && _isUsed) return false;
    // Coins equal to the price are enough.
    return TokenCount() > 0 || Coin() >= _cost;
}

void Booster::RefreshInteractable() {
    if (boosterButton) boosterButton->SetInteractable(IsUsable());
}

void Booster::TurnOff() {
    if (boosterButton) boosterButton->SetInteractable(false);
    if (!boosterButtonHolder) return;
    engine::Transform& holder = boosterButtonHolder->transform();
    // The drop in the parent's units that takes the holder's top edge (screen pixels, y up)
    // below the screen.
    float top = holder.Position().y;
    if (auto* rect = boosterButtonHolder->GetComponent<engine::RectTransform>())
        for (engine::Vec3 corner : rect->WorldCorners()) top = std::max(top, corner.y);
    // The corners are in screen pixels but the tween moves local units: with the top at 300 and a
    // parent scale of 2, the drop is (300 + 20) / 2 = 160 units.
    const float pixelsPerUnit = holder.Parent() ? holder.Parent()->LossyScale().y : 1.0f;
    const float drop = (top + TurnOffClearance) / pixelsPerUnit;
    engine::DOLocalMoveY(holder, holder.LocalPosition().y - drop, TurnOffSeconds)
        .BindTo(boosterButtonHolder->Life());
}

int Booster::Coin() const {
    return _playerInventory->GetAmount<CoinItem>();
}

void Booster::SetCoin(int coin) {
    _playerInventory->SetAmount<CoinItem>(coin);
}

}  // namespace game
