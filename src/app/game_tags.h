#pragma once
// The game's tags, for the front ends that tell its objects apart (the player is drawn as a
// character): the one door from the window and the page to them.

#include "items/tags.h"
