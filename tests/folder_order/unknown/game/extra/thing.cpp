#include "game/core/helper.h"
