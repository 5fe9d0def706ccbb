#pragma once
// The game's panels the HUD draws in its own way, for the front ends: a demand panel is one card
// with its labels and icon, and the newcomer guide points its arrow at the next pad. The one
// door from the window and the page to them.

#include "shop/demand_display.h"
#include "tutorial/newcomer_guide.h"
