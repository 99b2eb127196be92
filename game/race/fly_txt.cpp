#include "game/race/fly_txt.h"
