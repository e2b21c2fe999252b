#pragma once
// The game's front to analytics: level started, completed and failed, and custom events whose
// names carry the suffix Mode. Every event reports a level number: customLevel unless it is -1,
// else the player's LevelItem amount + 1. Class-wide; the values live for the whole run.
#include <functional>
#include <string>

#include "engine/platform/Sdk.h"

namespace game {

class QuibAnalytics {
public:
    static inline std::string Mode;  // appended to custom event names
    static inline int customLevel = -1;

    // The inventory's LevelItem and CoinItem amounts; 0 until the inventory provides them.
    static inline std::function<int()> levelItemAmount;
    static inline std::function<int()> coinItemAmount;
    // Runs a call `delaySeconds` later in real time; unset, a delayed call of the tweening
    // library (so a scene reload drops an event not yet sent). Tests may replace it.
    static inline std::function<void(float delaySeconds, std::function<void()> call)> delayedCall;

    static int level();
    static int coin();

    // After `delay` seconds: the level-started (-completed) event with `lvl`, or level() at the
    // time of sending when `lvl` is -1; no parameters.
    static void LogLevelStart(int lvl, float delay);
    static void LogLevelEnd(int lvl, float delay);
    // At once, with level().
    static void LogLevelFail();
    static void LogLevelRestart();  // "level_restart" + Mode
    static void LogHintUsed();      // "hint_used" + Mode, "current_coin" = coin()
    static void LogCustom(const std::string& eventName, const engine::AnalyticsParams* p = nullptr);
    // Mode = "", customLevel = -1.
    static void Reset();

private:
    static void After(float delay, std::function<void()> call);
};

}  // namespace game
