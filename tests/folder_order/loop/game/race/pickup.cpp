// A pickup that calls back into the manager: a loop.
#include "game/race/manager.h"
#include "game/race/score.h"
