#include "game/race/score.h"
