#include "game/core/resource_item_sound.h"
