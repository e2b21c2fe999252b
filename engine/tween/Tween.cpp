/*
 * Implements the builders and the static front of the tween system over the one manager. A builder
 * holds nothing but a handle, and a setting looks the record up again and writes to it, so copies
 * of a builder act on the same tween and a stale handle makes the call do nothing. Sequence
 * methods first ask for a record that may still be built, have the layout functions place the
 * element, then move the join point that a following Join uses. The Tweens functions mostly
 * forward to the manager.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/tween/SequenceLayout.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenPlayback.h"

namespace engine {

using detail::TweenManager;

namespace {
TweenManager& Manager() {
    return TweenManager::Instance();
}
}  // namespace

namespace detail {

// Find yields the part common to tweens and sequences, which is why one template serves both. The
// builder is returned even when nothing was found, so a chain never breaks.
template <class Self>
Self TweenSettings<Self>::SetEase(Ease ease) {
    if (Node* node = Manager().Find(_handle)) node->ease = ease;
    return Chain();
}

template <class Self>
Self TweenSettings<Self>::SetLoops(int loops, LoopType type) {
    if (Node* node = Manager().Find(_handle)) {
        // Any negative count means endless, stored as -1, but a nested element gets 1 because an
        // endless child would leave its sequence without an end. So -5 gives -1 on a root and 1
        // inside a sequence, and 0 gives 1.
        node->loops = loops < 0 ? (node->nested ? 1 : -1) : std::max(loops, 1);
        node->loopType = type;
    }
    return Chain();
}

// Negative delays count as 0.
template <class Self>
Self TweenSettings<Self>::SetDelay(float seconds) {
    if (Node* node = Manager().Find(_handle)) node->delay = std::max(seconds, 0.0f);
    return Chain();
}

template <class Self>
Self TweenSettings<Self>::SetUpdate(bool unscaled) {
    if (Node* node = Manager().Find(_handle)) node->unscaled = unscaled;
    return Chain();
}

template <class Self>
Self TweenSettings<Self>::SetAutoKill(bool autoKill) {
    if (Node* node = Manager().Find(_handle)) node->autoKill = autoKill;
    return Chain();
}

// Replaces the earlier key: a DOMove tween given another one is no longer found by its game
// object.
template <class Self>
Self TweenSettings<Self>::SetTarget(const void* key) {
    if (Node* node = Manager().Find(_handle)) node->target = key;
    return Chain();
}

// A record has one watch, so a later call replaces the earlier binding instead of adding a second
// owner.
template <class Self>
Self TweenSettings<Self>::BindTo(const Lifetime& owner) {
    if (Node* node = Manager().Find(_handle)) node->life = owner.Watch();
    return Chain();
}

// The record has one slot for each kind of callback; setting it again replaces the first function,
// here and in the setters below.
template <class Self>
Self TweenSettings<Self>::OnStart(std::function<void()> callback) {
    if (Node* node = Manager().Find(_handle)) node->onStart = std::move(callback);
    return Chain();
}

template <class Self>
Self TweenSettings<Self>::OnUpdate(std::function<void()> callback) {
    if (Node* node = Manager().Find(_handle)) node->onUpdate = std::move(callback);
    return Chain();
}

template <class Self>
Self TweenSettings<Self>::OnStepComplete(std::function<void()> callback) {
    if (Node* node = Manager().Find(_handle)) node->onStepComplete = std::move(callback);
    return Chain();
}

template <class Self>
Self TweenSettings<Self>::OnComplete(std::function<void()> callback) {
    if (Node* node = Manager().Find(_handle)) node->onComplete = std::move(callback);
    return Chain();
}

template <class Self>
Self TweenSettings<Self>::OnKill(std::function<void()> callback) {
    if (Node* node = Manager().Find(_handle)) node->onKill = std::move(callback);
    return Chain();
}

// The template's bodies live in this source file, so these two instantiations provide them to
// other files. A further builder type needs its own line here or its settings will not link.
template class TweenSettings<Tweener>;
template class TweenSettings<Sequence>;

Tweener NewValueTween(Plug plug, Vec4 end, float duration, const Vec4* from, int component) {
    TweenRecord* t = Manager().NewTween();
    if (!t) return Tweener();
    // Orientations turn along the shorter arc; everything else moves lane by lane.
    if (std::holds_alternative<Accessor<Quat>>(plug)) t->values.curve = Curve::Slerp;
    t->plug = std::move(plug);
    t->duration = std::max(duration, 0.0f);
    t->values.target = end;
    t->values.component = component;
    // The value is copied, so the pointer need only last for this call; FromTo passes the address
    // of a local. FromTo also supplies no getter, so its start has to come from here.
    if (from) {
        t->values.hasFrom = true;
        t->values.from = *from;
    }
    return Tweener(TweenManager::HandleOf(*t));
}

}  // namespace detail

// Uses FindTween because the relative flag sits among the values of a tween, which a sequence
// lacks.
Tweener Tweener::SetRelative(bool relative) {
    if (detail::TweenRecord* t = Manager().FindTween(_handle)) t->values.relative = relative;
    return *this;
}

Sequence Sequence::Append(TweenHandle child) {
    if (auto* s = detail::BuildableSequence(Manager(), _handle)) {
        // Saved first, because placing the child stretches the duration. Appending 1 second to a 2
        // second sequence places it at 2, makes the duration 3 and leaves the join point at 2. A
        // stale child leaves the join point alone.
        double at = s->duration;
        if (detail::PlaceChild(Manager(), *s, child, at, false)) s->joinPoint = at;
    }
    return *this;
}

// The join point is not moved, so several Joins in a row all start together. A joined child may
// outlast the others, and the next Append then starts after it.
Sequence Sequence::Join(TweenHandle child) {
    if (auto* s = detail::BuildableSequence(Manager(), _handle))
        detail::PlaceChild(Manager(), *s, child, s->joinPoint, false);
    return *this;
}

Sequence Sequence::Insert(float atSeconds, TweenHandle child) {
    if (auto* s = detail::BuildableSequence(Manager(), _handle)) {
        // A negative time means the start. The clamped value also becomes the join point, so a
        // Join after Insert at 0.5 starts at 0.5 too.
        double at = std::max(atSeconds, 0.0f);
        if (detail::PlaceChild(Manager(), *s, child, at, false)) s->joinPoint = at;
    }
    return *this;
}

// The join point becomes 0, where the new child now starts; its old value would be out of date
// once the rest has shifted.
Sequence Sequence::Prepend(TweenHandle child) {
    if (auto* s = detail::BuildableSequence(Manager(), _handle))
        if (detail::PlaceChild(Manager(), *s, child, 0, true)) s->joinPoint = 0;
    return *this;
}

Sequence Sequence::AppendInterval(float seconds) {
    if (auto* s = detail::BuildableSequence(Manager(), _handle)) {
        // Taken before the interval lengthens the sequence, so a Join runs alongside the gap.
        // After 1 second of content and a 0.5 second interval, Join starts at 1 and Append at 1.5.
        s->joinPoint = s->duration;
        detail::PlaceInterval(*s, seconds, false);
    }
    return *this;
}

Sequence Sequence::PrependInterval(float seconds) {
    if (auto* s = detail::BuildableSequence(Manager(), _handle)) {
        detail::PlaceInterval(*s, seconds, true);
        s->joinPoint = 0;
    }
    return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> callback) {
    if (auto* s = detail::BuildableSequence(Manager(), _handle)) {
        s->joinPoint = s->duration;
        detail::PlaceCallback(*s, std::move(callback), s->duration);
    }
    return *this;
}

// A time past the current end stretches the sequence: a callback at 3 in a 2 second sequence makes
// it 3 seconds long.
Sequence Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (auto* s = detail::BuildableSequence(Manager(), _handle)) {
        s->joinPoint = std::max(atSeconds, 0.0f);
        detail::PlaceCallback(*s, std::move(callback), s->joinPoint);
    }
    return *this;
}

// The manager may return null; the default handle then makes the later building calls do nothing.
Sequence Tweens::NewSequence() {
    detail::SequenceRecord* s = Manager().NewSequence();
    return Sequence(s ? TweenManager::HandleOf(*s) : TweenHandle{});
}

// The interval must come first, since it moves the end of the empty sequence to `delay`, where the
// callback is then appended. Killing the returned sequence earlier cancels the call.
Sequence Tweens::DelayedCall(float delay, std::function<void()> callback, bool unscaled) {
    return NewSequence()
        .AppendInterval(delay)
        .AppendCallback(std::move(callback))
        .SetUpdate(unscaled);
}

void Tweens::Update(double scaledDt, double unscaledDt) {
    Manager().Update(scaledDt, unscaledDt);
}
void Tweens::Kill(TweenHandle handle, bool complete) {
    Manager().Kill(handle, complete);
}
void Tweens::Complete(TweenHandle handle) {
    Manager().Complete(handle);
}
void Tweens::Restart(TweenHandle handle) {
    Manager().Restart(handle);
}
int Tweens::KillByTarget(const void* key) {
    return Manager().KillByTarget(key);
}
int Tweens::CompleteByTarget(const void* key) {
    return Manager().CompleteByTarget(key);
}
void Tweens::KillAll() {
    Manager().KillAll();
}
void Tweens::Clear() {
    Manager().Clear();
}

bool Tweens::IsActive(TweenHandle handle) {
    return Manager().Find(handle) != nullptr;
}

// Tests only for completion, so a tween still waiting out its delay or its first update counts as
// playing.
bool Tweens::IsPlaying(TweenHandle handle) {
    detail::Node* node = Manager().Find(handle);
    return node && !node->complete;
}

bool Tweens::IsComplete(TweenHandle handle) {
    detail::Node* node = Manager().Find(handle);
    return node && node->complete;
}

double Tweens::Duration(TweenHandle handle) {
    detail::Node* node = Manager().Find(handle);
    return node ? detail::LengthOf(*node) : 0.0;
}

void Tweens::SetCapacity(int tweens, int sequences) {
    Manager().SetCapacity(tweens, sequences);
}
TweenCapacity Tweens::Capacity() {
    return Manager().Capacity();
}
int Tweens::ActiveCount() {
    return Manager().ActiveCount();
}

// Replaces whatever the hook held before.
void InstallTweenHooks(FrameHooks& hooks) {
    hooks.tweens = &Tweens::Update;
}

}  // namespace engine
