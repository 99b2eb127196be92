#include "game/core/helper.h"
#include "game/flow/home.h"  // still allowed
