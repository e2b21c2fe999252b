/*
 * Runs a countdown and shows it as text. Init resumes one from an end date stored under the
 * timer's id, while InitLevelCountdown prepares one that stores nothing and waits for StartTimer.
 * While it plays, Update lowers _cooldown each frame, refreshes the label and fires the track
 * points that are due, and EndTimer closes it. ShowValue splits the seconds into the hour, minute
 * and second fields that TimerTime reads, so that text is only as fresh as the last ShowValue.
 */
#include "game/goals/Timer2.h"

#include <cmath>
#include <ctime>
#include <iomanip>
#include <sstream>

#include "engine/core/Time.h"
#include "engine/storage/Prefs.h"

namespace game {

namespace {

constexpr const char* EndDateFormat = "%Y-%m-%d %H:%M:%S";
constexpr float DefaultPastMinutes = 5;  // an end never stored lies this far back

std::string TwoDigits(int value) {
    std::string text = std::to_string(value);
    return text.size() < 2 ? "0" + text : text;
}

}  // namespace

std::string Timer2::TimerTime() const {
    // Hours are folded into the minutes: 1 h 5 min 7 s reads 65:07 or 65m 7s.
    int minutes = _hours * 60 + _minutes;
    if (_mode == TimerDisplayMode::Colon) return TwoDigits(minutes) + ":" + TwoDigits(_seconds);
    return std::to_string(minutes) + "m " + std::to_string(_seconds) + "s";
}

void Timer2::Init(std::string id, TimerDisplayMode mode) {
    _timerID = std::move(id);
    _mode = mode;
    _trackPoints.clear();
    _storesEndDate = true;
    TimePoint now = std::chrono::system_clock::now();
    auto fallback = now - std::chrono::duration_cast<std::chrono::system_clock::duration>(
                              std::chrono::duration<float, std::ratio<60>>(DefaultPastMinutes));
    std::string stored = engine::CurrentPrefs().GetString(EndDateKey(), FormatEndDate(fallback));
    // Text that cannot be parsed becomes the earliest time, so the timer counts as ended instead
    // of failing.
    TimePoint end = ParseEndDate(stored).value_or(TimePoint::min());
    if (end <= now) {
        // Already over at the start: OnTimerEnded is not raised and the label is left alone.
        _isCompleted = true;
        return;
    }
    std::chrono::duration<float, std::ratio<60>> remaining = end - now;
    StartTimer(remaining.count());
}

void Timer2::InitLevelCountdown(TimerDisplayMode mode) {
    _timerID.clear();
    _mode = mode;
    _trackPoints.clear();
    _storesEndDate = false;
    _isPlaying = false;
    _isCompleted = false;
}

void Timer2::StartTimer(float durationInMinutes) {
    auto duration = std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::duration<float, std::ratio<60>>(durationInMinutes));
    StoreEndDate(std::chrono::system_clock::now() + duration);
    // A duration in minutes is seldom exact in binary: the countdown keeps whole milliseconds,
    // so 125 s read 02:05 and not 02:04.
    _cooldown = std::round(durationInMinutes * 60 * 1000) / 1000;
    _isPlaying = true;
    _isCompleted = false;  // a new countdown, even after one that ended
    UpdateLabel(0, {});
    OnTimerStarted.Raise();
}

void Timer2::EndTimer() {
    StoreEndDate(std::chrono::system_clock::now());
    _isPlaying = false;
    _isCompleted = true;
    OnTimerEnded.Raise();
}

void Timer2::AddTime(float durationInMinutes) {
    // Goes through a full restart, so a stored end date moves too and OnTimerStarted is raised
    // before OnTimeAdded.
    StartTimer(RemainingMinutes() + durationInMinutes);
    OnTimeAdded.Raise(durationInMinutes);
}

void Timer2::AddTrackPoint(int second, std::function<void()> call) {
    _trackPoints.emplace_back(second, std::move(call));
}

void Timer2::Update() {
    if (!_isPlaying) return;
    float dt = engine::Time::DeltaTime();
    _cooldown -= dt;
    _totalTimePassed += dt;
    if (_cooldown <= 0) {
        _cooldown = 0;
        EndTimer();
    }
    UpdateLabel(0, {});
    // Walks backwards because points are erased on the way, and tests the index again because a
    // call may have shortened the list. Each point is moved out and erased before its call, so it
    // fires once and the call may itself change the list.
    for (size_t i = _trackPoints.size(); i-- > 0;) {
        if (i >= _trackPoints.size() || _trackPoints[i].first != RemainingSeconds()) continue;
        std::function<void()> call = std::move(_trackPoints[i].second);
        _trackPoints.erase(_trackPoints.begin() + static_cast<std::ptrdiff_t>(i));
        if (call) call();
    }
}

void Timer2::UpdateLabel(float duration, std::function<void()> onComplete) {
    if (engine::Tweens::IsActive(_labelTween)) {
        engine::Tweens::Kill(_labelTween);
        ShowValue(_cooldown);
    }
    if (duration <= 0) {
        ShowValue(_cooldown);
        if (onComplete) onComplete();
        return;
    }
    // The setter runs ShowValue, so during the count-up TimerTime returns the number on display
    // and not the time left.
    _labelTween =
        engine::Tweens::FromTo([this](float value) { ShowValue(value); }, 0.0f, _cooldown, duration)
            .BindTo(Life())
            .OnComplete([this, onComplete = std::move(onComplete)] {
                ShowValue(_cooldown);
                if (onComplete) onComplete();
            });
}

void Timer2::ShowValue(float secondsLeft) {
    float c = std::max(secondsLeft, 0.0f);
    // 3725 s give 1 h, 62 % 60 = 2 min and 5 s.
    _hours = static_cast<int>(std::floor(c / 3600));
    _minutes = static_cast<int>(std::floor(c / 60)) % 60;
    _seconds = static_cast<int>(std::floor(std::fmod(c, 60.0f)));
    if (timerText) timerText->SetText(TimerTime());
}

void Timer2::StoreEndDate(TimePoint time) const {
    if (!_storesEndDate) return;
    engine::CurrentPrefs().SetString(EndDateKey(), FormatEndDate(time));
}

std::string Timer2::FormatEndDate(TimePoint time) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    localtime_r(&seconds, &local);
    std::ostringstream out;
    out << std::put_time(&local, EndDateFormat);
    return out.str();
}

std::optional<Timer2::TimePoint> Timer2::ParseEndDate(const std::string& text) {
    std::tm local{};
    std::istringstream in(text);
    in >> std::get_time(&local, EndDateFormat);
    if (in.fail()) return std::nullopt;
    in >> std::ws;
    // Anything but white space after the date makes the text invalid.
    if (!in.eof()) return std::nullopt;
    // Lets mktime work out whether daylight saving time applies to that date.
    local.tm_isdst = -1;
    std::time_t seconds = std::mktime(&local);
    if (seconds == static_cast<std::time_t>(-1)) return std::nullopt;
    return std::chrono::system_clock::from_time_t(seconds);
}

}  // namespace game
