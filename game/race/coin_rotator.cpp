#include "game/race/coin_rotator.h"
