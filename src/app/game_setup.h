#pragma once
// What a front end needs to start the game: registering its components before any scene loads,
// and where its scenes stand in the build list. The one door from the window and the page to
// them.

#include "catalog/game_components.h"
#include "ui/build_list_order.h"
