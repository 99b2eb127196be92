#pragma once
#include "engine/core/Signal.h"

namespace game {

// The nitro boosts the player holds, kept in the preferences under "NO2_amount_444" (3 at first): every
// read goes to the store and every write stores at once, so the race and the home screen share one count
// whichever of them is loaded. game_controller's NO2_ members forward here.
class nitro_stock {
public:
    // Announced after every refill. The home screen listens from when it wakes and redraws its nitro
    // row.
    static inline engine::Signal<void()> on_refilled;

    // The stock, read into a range whose sums and differences stay far from the ends of int.
    static int amount();
    static void set_amount(int v);
    // The cap of the home purchase: min(player level + 2, 10).
    static int max_amount();
    // Tops the stock up to max(cap / 2, 5), never lowering it, then announces the refill.
    static void refill();
};

}  // namespace game
