#include "game/ui/shop_item.h"

// A plain holder of widgets; nothing to define.
