#pragma once
/// `KXCommon::SceneObjectExt2`: the game's standard fades, slides, spins and shakes of a scene
/// object, on the engine's tweens. Each completes the running tweens of its target first (without
/// their callbacks) and answers the tween it made, so that the caller can chain or stop it.
///
/// A fade works on the object's colour owner: its sprite, else its label, else its first renderer.
/// An object without a renderer cannot be faded: the fade answers no tween, changes nothing and
/// never calls its callback. The recursive fades fade the object itself twice at once (once as
/// the object, once for its renderer), which looks the same as once.
#include <functional>
#include <optional>

#include <glm/vec3.hpp>

#include "runtime/core/object.h"
#include "runtime/tween/ease.h"
#include "runtime/tween/tween.h"

namespace KXCommon::SceneObjectExt2 {

using Callback = std::function<void()>;

/// `count` full turns about z over `dur`, clockwise (negative angles) or counter-clockwise, at a
/// constant speed. A negative `dur` also loops: its whole part is the loop count, a negative one
/// endless, and each loop lasts |dur|.
rt::Tween Round(rt::Object& go, int count, float dur, bool clockwise);
/// Rotates at once to `angle` about z and springs back to the current rotation over `dur`.
rt::Tween ShakeRot(rt::Object& go, float dur, float angle);

/// Makes the colour owner transparent at once and fades it to `targetAlpha` over `duration`,
/// activating the object (and enabling its renderer) when the fade starts; calls `onComplete` at
/// the end.
std::optional<rt::Tween> FadeIn(rt::Object& go, float duration, float targetAlpha, Callback onComplete = {});
/// Fades the colour owner out over `duration`; at the end the object is deactivated, or with
/// `deActivate` false only its renderer disabled, and `onComplete` runs. Nothing happens at the end
/// when the object was destroyed meanwhile.
std::optional<rt::Tween> FadeOut(rt::Object& go, float duration, bool deActivate, Callback onComplete = {});
/// A sequence, with the object's name as id, fading in together the object and the object of every
/// renderer on it and its active descendants; `onComplete` runs when it ends. Inactive descendants
/// are left out. Running sequences with that id are completed first.
rt::Tween FadeInRecursively(rt::Object& go, float duration, float targetAlpha, Callback onComplete = {});
/// As `FadeInRecursively` with `FadeOut`; each faded object deactivates itself at its end, and the
/// sequence's end deactivates `go` as `FadeOut` does, then calls `onComplete`.
rt::Tween FadeOutRecursively(rt::Object& go, float duration, bool deActivate, Callback onComplete = {});
/// Fades in to full alpha and grows from scale 2 to the current scale over `dur`; answers the
/// scale tween.
rt::Tween PopupFadeIn(rt::Object& go, float dur);

/// Moves the local position by `offset` over `dur`; `easeParam` is the ease's overshoot or
/// amplitude.
rt::Tween SlideLocal(rt::Object& go, const glm::vec3& offset, float dur, rt::Ease ease, float easeParam);
/// Moves the local position to `position`.
rt::Tween SlideLocalAbs(rt::Object& go, const glm::vec3& position, float dur, rt::Ease ease, float easeParam);
/// `SlideLocal` by (xPos, 0, 0).
rt::Tween SlideX(rt::Object& go, float xPos, float dur, rt::Ease ease, float easeParam);
/// `SlideLocal` by (0, yPos, 0).
rt::Tween SlideY(rt::Object& go, float yPos, float dur, rt::Ease ease, float easeParam);

}  // namespace KXCommon::SceneObjectExt2
