#include "game/race/pickup.h"
