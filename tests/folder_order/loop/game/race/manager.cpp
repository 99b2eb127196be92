#include "game/race/manager.h"

int manager_value() { return 1; }
