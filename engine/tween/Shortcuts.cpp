/*
 * Builds tweens from a getter and a setter on one widget field. The DO functions hand them to
 * Tweens::Play, while those in Make return them unplayed so that a Sequence can drive them. A
 * tween should have only one driver: a part that is also played would be moved by both the runner
 * and the sequence.
 */
#include "engine/tween/Shortcuts.h"

#include "engine/core/Handle.h"
#include "engine/tween/Punch.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/ValueTween.h"

namespace Engine {

namespace {

// Getters and setters go through handles: a component removed from a living node must not
// be written to.
template <class T, class C, class Get, class Set>
std::shared_ptr<ValueTween<T>> Value(C& component, Get get, Set set, T to, double duration) {
    // Both lambdas hold a copy of the handle and test it at each access. Once it is empty, the
    // getter yields T{} and the setter does nothing.
    Handle<C> h(&component);
    auto tween = std::make_shared<ValueTween<T>>([h, get] { return h ? get(*h) : T{}; },
                                                 [h, set](T v) {
                                                     if (h) set(*h, v);
                                                 },
                                                 to, duration);
    // Binding to the node lets Tweens::Kill find the tween and ends it when the node is destroyed.
    // SetTarget uses shared_from_this, so the shared pointer must exist first.
    tween->SetTarget(component.gameObject());
    return tween;
}

// Wired like Value, but `punch` is an offset from the starting value, not a destination.
template <class T, class C, class Get, class Set>
std::shared_ptr<Punch<T>> PunchOf(C& component, Get get, Set set, T punch, double duration, int vibrato,
                                  float elasticity) {
    Handle<C> h(&component);
    auto tween = std::make_shared<Punch<T>>([h, get] { return h ? get(*h) : T{}; },
                                            [h, set](T v) {
                                                if (h) set(*h, v);
                                            },
                                            punch, duration, vibrato, elasticity);
    tween->SetTarget(component.gameObject());
    return tween;
}

}  // namespace

namespace Make {

std::shared_ptr<Tween> AnchorPosY(RectTransform& rect, float to, double duration, bool snapping) {
    auto t = Value<float>(
        rect, [](RectTransform& r) { return r.anchoredPosition.y; },
        [](RectTransform& r, float v) { r.anchoredPosition.y = v; }, to, duration);
    // SetSnapping belongs to ValueTween, so it must be called before the pointer is returned as a
    // plain Tween.
    t->SetSnapping(snapping);
    return t;
}

std::shared_ptr<Tween> Scale(RectTransform& rect, Vector3 to, double duration) {
    return Value<Vector3>(
        rect, [](RectTransform& r) { return r.localScale; }, [](RectTransform& r, Vector3 v) { r.localScale = v; },
        to, duration);
}

// Writes only the alpha channel, so other code can change the red, green and blue during the fade.
std::shared_ptr<Tween> Fade(Graphic& graphic, float alpha, double duration) {
    return Value<float>(
        graphic, [](Graphic& g) { return g.color.a; }, [](Graphic& g, float v) { g.color.a = v; }, alpha, duration);
}

}  // namespace Make

// Writes both axes at each step, so it competes with an X or Y tween running on the same rect.
std::shared_ptr<Tween> DOAnchorPos(RectTransform& rect, Vector2 to, double duration, bool snapping) {
    auto t = Value<Vector2>(
        rect, [](RectTransform& r) { return r.anchoredPosition; },
        [](RectTransform& r, Vector2 v) { r.anchoredPosition = v; }, to, duration);
    t->SetSnapping(snapping);
    return Tweens::Play(t);
}

// Touches x alone and can therefore run beside DOAnchorPosY.
std::shared_ptr<Tween> DOAnchorPosX(RectTransform& rect, float to, double duration, bool snapping) {
    auto t = Value<float>(
        rect, [](RectTransform& r) { return r.anchoredPosition.x; },
        [](RectTransform& r, float v) { r.anchoredPosition.x = v; }, to, duration);
    t->SetSnapping(snapping);
    return Tweens::Play(t);
}

std::shared_ptr<Tween> DOAnchorPosY(RectTransform& rect, float to, double duration, bool snapping) {
    return Tweens::Play(Make::AnchorPosY(rect, to, duration, snapping));
}

std::shared_ptr<Tween> DOScale(RectTransform& rect, Vector3 to, double duration) {
    return Tweens::Play(Make::Scale(rect, to, duration));
}

std::shared_ptr<Tween> DOScale(RectTransform& rect, float to, double duration) {
    return DOScale(rect, Vector3{to, to, to}, duration);
}

// Includes alpha: with a DOFade on the same graphic, whichever steps later in the frame wins.
std::shared_ptr<Tween> DOColor(Graphic& graphic, Color to, double duration) {
    return Tweens::Play(Value<Color>(
        graphic, [](Graphic& g) { return g.color; }, [](Graphic& g, Color v) { g.color = v; }, to, duration));
}

std::shared_ptr<Tween> DOFade(Graphic& graphic, float alpha, double duration) {
    return Tweens::Play(Make::Fade(graphic, alpha, duration));
}

// Fades a whole subtree, since EffectiveAlpha multiplies nested groups: 0.5 inside 0.5 shows as
// 0.25.
std::shared_ptr<Tween> DOFade(CanvasGroup& group, float alpha, double duration) {
    return Tweens::Play(Value<float>(
        group, [](CanvasGroup& g) { return g.alpha; }, [](CanvasGroup& g, float v) { g.alpha = v; }, alpha,
        duration));
}

// Ends at the scale it began with. From 1, with punch 0.2, one second, vibrato 10 and elasticity
// 1, the first peak is 1.2 and the second is 1 - 0.2 * 0.9 = 0.82.
std::shared_ptr<Tween> DOPunchScale(RectTransform& rect, Vector3 punch, double duration, int vibrato,
                                    float elasticity) {
    return Tweens::Play(PunchOf<Vector3>(
        rect, [](RectTransform& r) { return r.localScale; }, [](RectTransform& r, Vector3 v) { r.localScale = v; },
        punch, duration, vibrato, elasticity));
}

std::shared_ptr<Tween> DOPunchAnchorPos(RectTransform& rect, Vector2 punch, double duration, int vibrato,
                                        float elasticity, bool snapping) {
    auto t = PunchOf<Vector2>(
        rect, [](RectTransform& r) { return r.anchoredPosition; },
        [](RectTransform& r, Vector2 v) { r.anchoredPosition = v; }, punch, duration, vibrato, elasticity);
    // Rounds the swings only; the rest position is put back unrounded.
    t->SetSnapping(snapping);
    return Tweens::Play(t);
}

// Played while still empty, with duration 0, so it would complete at its first step if no part
// were added by then. It has no target: Tweens::Kill for a node does not reach it unless the
// caller sets one.
std::shared_ptr<Sequence> DOSequence() {
    auto s = std::make_shared<Sequence>();
    Tweens::Play(s);
    return s;
}

}  // namespace Engine
