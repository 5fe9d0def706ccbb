#pragma once
// Easing curves: the share of the way from start (0) to target (1) reached at a share t of a
// tween's time. Every curve gives exactly 0 at t = 0 and exactly 1 at t = 1 (t is clamped to
// [0, 1]); between them back, elastic, spring, shake and punch overshoot or swing outside [0, 1].
//
// Quadratic to elastic are Robert Penner's equations (back overshoot 1.70158, elastic period 0.3).
// The last three are our own:
//   spring  1 − (1 − t)³·cos(3πt)          overshoots to about 1.3, swings back once, settles
//   shake   t + ½·(1 − t)·sin(6πt)          trembles three times about the straight way, calming
//   punch   1 − (1 − t)⁴·(1 − 8t)           a fast hit past the target (1.34 at t = 0.3), then
//                                           eases back onto it

#include "platform/sequences/ease_type.h"

namespace larkspin {

float Ease(EaseType type, float t);

}  // namespace larkspin
