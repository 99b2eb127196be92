#include "game/core/helper.h"
  #  include "game/ui/popup.h"
