#pragma once
// A booster button of the in-game interface: used for a token or, with none left, for coins.
// It unlocks at a level number, announces its first unlock once ever, shows a token badge or a
// price label, is interactable only while it can be used, and slides away when the level is won.
#include <string>

#include "codebase/inventory/InventoryItem.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace codebase {
class ServiceLocator;
}

namespace game {

class GameManager;
class PlayerInventory;

class Booster : public engine::Behaviour {
public:
    static constexpr const char* UnlockHash = "_unlock";
    static constexpr const char* CoinIconHash = "<sprite=0>";
    static constexpr float TurnOffSeconds = 0.5f;
    static constexpr float TurnOffClearance = 20;  // screen pixels below the bottom edge

    engine::Event<> OnUse;          // after a use
    engine::Event<> OnFirstUnlock;  // once ever, when first found unlocked

    // Scene settings.
    engine::GameObject* boosterButtonHolder = nullptr;  // the button with its badges
    engine::Button* boosterButton = nullptr;
    engine::GameObject* tokenHolder = nullptr;  // the token badge
    engine::Text* tokenCountText = nullptr;
    engine::Text* costText = nullptr;
    engine::GameObject* unlockPanel = nullptr;  // this booster's part of the shared unlock panel
    engine::GameObject* infoPanel = nullptr;    // this booster's part of the shared info panel

    // Keeps the price and unlock level, makes the token item (key `id`, `defaultTokenCount`)
    // and the first-unlock item (key `id` + "_unlock", 0), and, when unlocked, shows the button,
    // announces a first unlock and follows coins and the game flow.
    virtual void Init(codebase::ServiceLocator* locator, std::string id, int defaultTokenCount,
                      int cost, int unlockLevel, bool oneTimeUsable);
    // The button's action: pays, marks the booster used, refreshes, raises OnUse.
    virtual void Use();
    void AddToken(int amount);
    // Interactable exactly when IsUsable.
    void RefreshInteractable();
    // Not interactable, and the holder slides straight down until its top edge is below the
    // screen's bottom edge, wherever the layout puts it.
    void TurnOff();

    int Cost() const { return _cost; }
    int UnlockLevel() const { return _unlockLevel; }
    bool IsUnlocked() const { return _isUnlocked; }
    bool IsOneTimeUsable() const { return _isOneTimeUsable; }
    bool IsUsed() const { return _isUsed; }
    int TokenCount() const { return _tokenItem.Amount(); }
    codebase::InventoryItem& TokenItem() { return _tokenItem; }
    codebase::InventoryItem& FirstUnlockItem() { return _firstUnlockItem; }
    engine::GameObject* UnlockPanel() const { return unlockPanel; }
    engine::GameObject* InfoPanel() const { return infoPanel; }

protected:
    // One token, or the price in coins when none is left (no further check).
    virtual void PayTheCost();
    // The price label without tokens, the badge with the count otherwise.
    virtual void RefreshTexts();
    // Running, not paused, not a spent one-time booster, and a token or enough coins.
    virtual bool IsUsable() const;

    int Coin() const;
    void SetCoin(int coin);

    bool _isUsed = false;
    GameManager* _gameManager = nullptr;
    PlayerInventory* _playerInventory = nullptr;

private:
    void Subscribe();

    int _cost = 0;
    int _unlockLevel = 0;
    bool _isUnlocked = false;
    bool _isOneTimeUsable = false;
    codebase::InventoryItem _tokenItem;
    codebase::InventoryItem _firstUnlockItem;
};

}  // namespace game
