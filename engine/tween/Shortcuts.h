#pragma once

#include <memory>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Models.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

// Tweens of widget values, started at once and bound to the widget's node. The start value
// is read when the tween first moves. Snapping rounds positions to whole units.
std::shared_ptr<Tween> DOAnchorPos(RectTransform& rect, Vector2 to, double duration, bool snapping = false);
std::shared_ptr<Tween> DOAnchorPosX(RectTransform& rect, float to, double duration, bool snapping = false);
std::shared_ptr<Tween> DOAnchorPosY(RectTransform& rect, float to, double duration, bool snapping = false);
std::shared_ptr<Tween> DOScale(RectTransform& rect, Vector3 to, double duration);
std::shared_ptr<Tween> DOScale(RectTransform& rect, float to, double duration);
std::shared_ptr<Tween> DOColor(Graphic& graphic, Color to, double duration);
std::shared_ptr<Tween> DOFade(Graphic& graphic, float alpha, double duration);
std::shared_ptr<Tween> DOFade(CanvasGroup& group, float alpha, double duration);
std::shared_ptr<Tween> DOPunchScale(RectTransform& rect, Vector3 punch, double duration, int vibrato = 10,
                                    float elasticity = 1);
std::shared_ptr<Tween> DOPunchAnchorPos(RectTransform& rect, Vector2 punch, double duration, int vibrato = 10,
                                        float elasticity = 1, bool snapping = false);
// An empty sequence, running; parts are added at once, before the next frame.
std::shared_ptr<Sequence> DOSequence();

// The same tweens, not started: parts for a Sequence.
namespace Make {
std::shared_ptr<Tween> AnchorPosY(RectTransform& rect, float to, double duration, bool snapping = false);
std::shared_ptr<Tween> Scale(RectTransform& rect, Vector3 to, double duration);
std::shared_ptr<Tween> Fade(Graphic& graphic, float alpha, double duration);
}  // namespace Make

}  // namespace Engine
