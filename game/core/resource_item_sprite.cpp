#include "game/core/resource_item_sprite.h"
