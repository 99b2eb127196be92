#pragma once

namespace content {

// Registers the two pickup templates placed along the track by the race manager:
// "vesk/prefab/racing/spawn/coin" (a spinning gold coin) and "vesk/prefab/racing/spawn/fuel" (a red fuel
// can). Safe to call more than once.
void register_pickup_templates();

}  // namespace content
