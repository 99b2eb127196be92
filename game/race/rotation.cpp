#include "game/race/rotation.h"
