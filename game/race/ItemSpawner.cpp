#include "game/race/ItemSpawner.h"
