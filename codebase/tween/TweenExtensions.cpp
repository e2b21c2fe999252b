/*
 * Builds interface effects as tweens and sequences that run on after the call returns. Completion
 * callbacks therefore hold references they test before use, or state they share by ownership.
 * Start positions and scales are read while building, so an object should be at rest in its proper
 * place when its effect is requested.
 */
#include "codebase/tween/TweenExtensions.h"

#include <memory>

#include "codebase/pool/Pool.h"
#include "engine/core/Random.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/RectTransform.h"

namespace codebase::TweenExtensions {

using namespace engine;

Tweener FadeIn(CanvasGroup& group, float duration, std::function<void()> onComplete) {
    group.gameObject().SetActive(true);
    group.SetAlpha(0);
    group.SetBlocksRaycasts(true);
    // Kills before creating the new fade, so the kill cannot hit it. A fade-out stopped here no
    // longer gets to deactivate the object.
    Tweens::KillByTarget(&group.gameObject());
    return DOFade(group, 1, duration).OnComplete([onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
    });
}

Tweener FadeOut(CanvasGroup& group, float duration, std::function<void()> onComplete) {
    Tweens::KillByTarget(&group.gameObject());
    group.SetBlocksRaycasts(false);  // going away: presses reach what lies behind it
    // The object may be destroyed before the fade completes, hence a Ref tested in the callback;
    // onComplete runs either way.
    Ref<GameObject> object = &group.gameObject();
    return DOFade(group, 0, duration).OnComplete([object, onComplete = std::move(onComplete)] {
        if (object) object->SetActive(false);
        if (onComplete) onComplete();
    });
}

Sequence PlayGain(Text& label, const std::string& text, Vec3 position, float distance,
                  float duration, Ease ease, float delay) {
    label.SetText(text);
    label.transform().SetPosition(position);
    label.SetAlpha(1);
    // Read after the world position is set, this is the same point in the parent's space, which
    // DOLocalMove needs.
    Vec3 p = label.transform().LocalPosition();
    return Tweens::NewSequence()
        .Insert(0, DOFade(label, 0, duration))
        .Insert(0, DOLocalMove(label.transform(), p + Vec3::Up() * distance, duration).SetEase(ease))
        .SetDelay(delay)
        .SetTarget(&label.gameObject());
}

Sequence ClaimToPosition2(Image& imageTemplate, Vec3 from, Vec3 to, int count,
                          std::function<void()> firstReach, std::function<void()> reach) {
    Sequence sequence = Tweens::NewSequence();
    // Shared by the arrival callbacks, which run after this function has returned, so a local bool
    // would not do.
    auto arrived = std::make_shared<bool>(false);
    for (int i = 0; i < count; ++i) {
        Image* image = Pool::Get(&imageTemplate);
        // An empty-handed pool cuts the burst short; if no copy was obtained, neither reach nor
        // firstReach ever runs.
        if (!image) break;
        Transform& t = image->transform();
        t.SetPosition(to);
        t.SetLocalScale(Vec3::Zero());
        image->SetAlpha(0);
        // The copy was placed at `to` just to read the destination in its parent's space; it is
        // then moved to `from` for the real start.
        Vec3 end = t.LocalPosition();
        t.SetPosition(from);
        Vec3 q = t.LocalPosition();
        int sx = Random::Range(20, 80);
        int side = Random::Range(0, 2);
        float sy = Random::Range(-40.0f, 40.0f);
        float t0 = Random::Range(0.0f, 0.2f);
        // 2 * side - 1 maps 0 to -1 and 1 to +1, so sx = 50 puts the burst point 50 units left or
        // right of the start.
        Vec3 burst{q.x + static_cast<float>(sx * (2 * side - 1)), q.y + sy, q.z};
        sequence.Insert(t0, DOScale(t, 1.0f, 0.3f))
            .Insert(t0, DOFade(*image, 1, 0.5f))
            .Insert(t0, DOLocalMove(t, burst, 0.3f).SetEase(Ease::InQuad));
        float t1 = Random::Range(0.0f, 0.1f);
        Ref<Image> copy = image;
        // The flight begins shortly before the burst move ends: with t0 = 0.1 and t1 = 0.05 the
        // burst runs from 0.1 to 0.4 s and the flight from 0.35 to 1.15 s.
        sequence.Insert(t0 + 0.2f + t1,
                        DOLocalMove(t, end, 0.8f).SetEase(Ease::InQuad).OnComplete([=] {
                            if (reach) reach();
                            if (!*arrived) {
                                *arrived = true;
                                if (firstReach) firstReach();
                            }
                            // Recycling comes last, after both callbacks, and is skipped if the
                            // copy has been destroyed meanwhile.
                            if (copy) Pool::Recycle(&copy->gameObject());
                        }));
    }
    return sequence;
}

Sequence PlayEmojiAnimation(Image& emoji) {
    RectTransform* rect = &EnsureRectTransform(emoji.gameObject());
    // Captured once, so every round returns to the same height instead of drifting.
    float y0 = rect->AnchoredPosition().y;
    Ref<RectTransform> r = rect;
    auto setAnchorsAndPivot = [r](Vec2 point) {
        if (!r) return;
        r->SetAnchors(point, point);
        r->SetPivot(point);
    };
    Sequence sequence = Tweens::NewSequence();
    // The pivot sits at the centre for the rotation and moves to the bottom edge at 0.6 s, so that
    // the scale punch squashes the emoji against its base. The last tween ends at 0.8 + 0.3 = 1.1
    // s.
    sequence.InsertCallback(0, [=] { setAnchorsAndPivot({0.5f, 0.5f}); })
        .Insert(0, DOPunchRotation(emoji.transform(), {0, 0, 20}, 0.6f, 8, 1))
        .Insert(0.3f, DOAnchorPosY(*rect, y0 - 20, 0.3f).SetEase(Ease::InQuad))
        .InsertCallback(0.6f, [=] { setAnchorsAndPivot({0.5f, 0.0f}); })
        .Insert(0.6f, DOPunchScale(emoji.transform(), {0.2f, -0.2f, 0}, 0.4f, 1, 1)
                          .SetEase(Ease::Linear))
        .Insert(0.8f, DOAnchorPosY(*rect, y0, 0.3f))
        .SetAutoKill(false)
        .SetTarget(&emoji.gameObject());
    // Restarting needs a sequence that outlives its completion, which SetAutoKill(false) above
    // provides. The callback holds a handle to it.
    TweenHandle handle = sequence;
    sequence.OnComplete([handle] { Tweens::Restart(handle); });
    return sequence;
}

Sequence PlayJumpAnimation(GameObject& obj, float duration, float jumpAmount, int jumpCount,
                           int loops, float durationBetweenLoops) {
    Transform& t = obj.transform();
    Vec3 p0 = t.LocalPosition(), s0 = t.LocalScale();
    float d = duration;
    // One hop lasts d. With d = 1 the squash runs from 0 to 0.4 s, the rise from 0.2 to 0.6 s and
    // the fall from 0.6 to 1 s; three jumps thus take 3 s before the pause.
    Sequence inner = Tweens::NewSequence()
                         .Insert(0, DOPunchScale(t, {0, -0.3f, 0}, 2 * d / 5, 1, 1))
                         .Insert(d / 5, DOLocalMove(t, p0 + t.Up() * jumpAmount, 2 * d / 5))
                         .Insert(3 * d / 5, DOLocalMove(t, p0, 2 * d / 5).SetEase(Ease::InQuad))
                         .SetLoops(jumpCount);
    Ref<GameObject> object = &obj;
    return Tweens::NewSequence()
        .Append(inner)
        .AppendInterval(durationBetweenLoops)
        .SetLoops(loops)
        .SetTarget(&obj)
        .OnKill([object, p0, s0] {
            // A kill can come in mid-hop or after the object is gone, so the pose captured at the
            // start is put back only if it still exists.
            if (!object) return;
            object->transform().SetLocalPosition(p0);
            object->transform().SetLocalScale(s0);
        });
}

}  // namespace codebase::TweenExtensions
