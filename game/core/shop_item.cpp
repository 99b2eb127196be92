#include "game/core/shop_item.h"

// A plain holder of widgets; nothing to define.
