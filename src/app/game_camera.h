#pragma once
// The camera that follows the player, for the window that frames the shop around it: the one
// door from the front ends to it.

#include "player/camera_follow.h"
