#include "game/core/exchange_offer.h"

// The coin amount, unit value and purchase of an offer belong to the shop screen.
