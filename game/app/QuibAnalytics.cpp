/*
 * Sends level and custom events to the SDK's analytics, with a level number that level() works out
 * unless the caller gives one. Start and end events go through After and can leave later; the
 * others are sent at once.
 */
#include "game/app/QuibAnalytics.h"

#include "engine/tween/Tween.h"

namespace game {

namespace {
int AmountOf(const std::function<int()>& provider) {
    return provider ? provider() : 0;
}
}  // namespace

int QuibAnalytics::level() {
    return customLevel != -1 ? customLevel : AmountOf(levelItemAmount) + 1;
}

int QuibAnalytics::coin() {
    return AmountOf(coinItemAmount);
}

void QuibAnalytics::After(float delay, std::function<void()> call) {
    if (delayedCall)
        delayedCall(delay, std::move(call));
    else
        engine::Tweens::DelayedCall(delay, std::move(call), /*unscaled=*/true);
}

void QuibAnalytics::LogLevelStart(int lvl, float delay) {
    // level() runs when the event is sent: with lvl and customLevel both -1, an amount that grows
    // from 4 to 5 during the delay is reported as 6. Pass lvl to pin the number.
    After(delay,
          [lvl] { engine::Sdk::Analytics().LevelStarted(lvl == -1 ? level() : lvl, nullptr); });
}

void QuibAnalytics::LogLevelEnd(int lvl, float delay) {
    After(delay,
          [lvl] { engine::Sdk::Analytics().LevelCompleted(lvl == -1 ? level() : lvl, nullptr); });
}

void QuibAnalytics::LogLevelFail() {
    engine::Sdk::Analytics().LevelFailed(level(), nullptr);
}

void QuibAnalytics::LogLevelRestart() {
    LogCustom("level_restart");
}

void QuibAnalytics::LogHintUsed() {
    engine::AnalyticsParams params;
    params.ints["current_coin"] = coin();
    LogCustom("hint_used", &params);
}

void QuibAnalytics::LogCustom(const std::string& eventName, const engine::AnalyticsParams* p) {
    engine::Sdk::Analytics().Custom(eventName + Mode, level(), p);
}

void QuibAnalytics::Reset() {
    Mode = "";
    customLevel = -1;
}

}  // namespace game
