// The animation module in one include: clips played by Animation, state
// machines run by Animator, and tweens, all stepped by the world's AnimSystem.
// Relies on engine/core only; the rectangle and image tweens are engine/ui's UiTween.
#pragma once

#include "engine/anim/AnimClasses.h"
#include "engine/anim/AnimSystem.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/Ease.h"
#include "engine/anim/Sequence.h"
#include "engine/anim/Tween.h"
#include "engine/anim/TweenHandle.h"
