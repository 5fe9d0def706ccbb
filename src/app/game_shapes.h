#pragma once
// The game's own models by number, for the front ends that draw them: the one door from the
// window and the page to the game's shapes.

#include "catalog/game_shapes.h"
