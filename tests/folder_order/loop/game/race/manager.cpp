// The race manager: its pickups report to it.
#include "game/race/pickup.h"
#include "game/race/score.h"
