#include "game/race/manager.h"  // still allowed
