#pragma once
// A countdown display. Its end time is stored under "end-date-key" + its id, so a countdown goes
// on across levels and runs: Init picks up a stored end that is still ahead. Every frame while it
// plays it counts down by the frame time, shows what is left and calls the track points whose
// second has come; at zero it ends. Labels: "2m 5s" (Letter) or "02:05" (Colon); minutes are
// counted whole, so 75 minutes read "75:00".
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

namespace game {

enum class TimerDisplayMode { Letter = 0, Colon = 1 };

class Timer2 : public engine::Behaviour {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    static constexpr const char* EndDateHash = "end-date-key";

    // Scene setting.
    engine::Text* timerText = nullptr;

    engine::Event<> OnTimerEnded, OnTimerStarted;
    engine::Event<float> OnTimeAdded;  // minutes added

    std::string EndDateKey() const { return EndDateHash + _timerID; }
    // The text shown.
    std::string Text() const { return timerText ? timerText->GetText() : std::string(); }
    // The label of the value shown last, in the timer's mode.
    std::string TimerTime() const;
    int RemainingSeconds() const { return _hours * 3600 + _minutes * 60 + _seconds; }
    float RemainingMinutes() const {
        return static_cast<float>(_hours * 60 + _minutes) + static_cast<float>(_seconds) / 60;
    }
    int TotalTimePassedInSec() const { return static_cast<int>(_totalTimePassed); }
    float Cooldown() const { return _cooldown; }
    bool IsPlaying() const { return _isPlaying; }
    bool IsCompleted() const { return _isCompleted; }

    // Keeps id and mode, drops the track points, and resumes the stored countdown if its end is
    // still ahead; otherwise the timer is completed. An end that does not read is long past.
    void Init(std::string id, TimerDisplayMode mode);
    // A countdown of one level: it stores no end time (the level in progress keeps what is left)
    // and waits, stopped, for StartTimer.
    void InitLevelCountdown(TimerDisplayMode mode);
    // Stores now + duration as the end, and plays from there.
    void StartTimer(float durationInMinutes);
    // Stores now as the end; the timer stops, completed.
    void EndTimer();
    // Starts again with what is left plus `durationInMinutes`.
    void AddTime(float durationInMinutes);
    // `call` runs once, in the frame the countdown shows `second` seconds left.
    void AddTrackPoint(int second, std::function<void()> call);
    void Pause() { _isPlaying = false; }
    void Resume() { _isPlaying = true; }
    // Stops a running count-up (which then shows what is left). With `duration` 0 shows what is
    // left and calls `onComplete`; otherwise counts from 0 up to it over `duration`.
    void UpdateLabel(float duration, std::function<void()> onComplete);

    void Update() override;

    // The stored form of an end time: local date and time, "2024-03-09 17:05:00".
    static std::string FormatEndDate(TimePoint time);
    static std::optional<TimePoint> ParseEndDate(const std::string& text);

private:
    void ShowValue(float secondsLeft);
    void StoreEndDate(TimePoint time) const;

    engine::TweenHandle _labelTween;
    std::vector<std::pair<int, std::function<void()>>> _trackPoints;
    std::string _timerID;
    TimerDisplayMode _mode = TimerDisplayMode::Letter;
    float _cooldown = 0;                         // seconds left
    float _totalTimePassed = 0;                  // seconds played
    int _hours = 0, _minutes = 0, _seconds = 0;  // of the value shown; _minutes within the hour
    bool _isPlaying = false;
    bool _isCompleted = false;
    bool _storesEndDate = true;
};

}  // namespace game
