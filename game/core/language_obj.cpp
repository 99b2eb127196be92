#include "game/core/language_obj.h"

// A plain record; nothing to define.
