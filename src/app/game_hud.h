#pragma once
// The game's panels the HUD draws in its own way, for the front ends: a demand panel is one card
// with its labels and icon, in full for the customer a table is serving; the newcomer guide
// points its arrow at the next pad; the player, near whom the pads' signs are shown. The one
// door from the window and the page to them.

#include "player/player_movement.h"
#include "shop/customer_controller.h"
#include "shop/demand_display.h"
#include "shop/jewelry_container.h"
#include "tutorial/newcomer_guide.h"
