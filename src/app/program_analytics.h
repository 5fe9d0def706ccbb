#pragma once
// The analytics a program hands its scenes, for the front ends that may not reach the game's
// folders themselves: the desktop's services (design events in a file beside the preferences)
// and how a set of scene services carries them.

#include "analytics/desktop_analytics.h"
#include "analytics/scene_analytics.h"
