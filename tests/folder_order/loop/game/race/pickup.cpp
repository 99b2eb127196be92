#include "game/race/pickup.h"

#include "game/race/manager.h"
