#pragma once
#include <cstdint>

#include "engine/physics/Collider2D.h"

namespace content::race_collision {

// What may touch what in a race. Each of the vehicle's triggers meets only what it reports on: the body's
// ground box, the head and the wheel probes the ground; the pickup trigger the coins and fuel cans. None
// of them tests the vehicle's own parts or the other triggers. A collider left in the default category
// (anything not made by the race content) is still met by all of them.
constexpr std::uint16_t kDefault = 0x0001;
constexpr std::uint16_t kGround = 0x0002;         // the terrain ("Ground"; "rope2D" walkables too)
constexpr std::uint16_t kVehicle = 0x0004;        // the vehicle's solid body and wheels
constexpr std::uint16_t kGroundSensor = 0x0008;   // the vehicle's triggers that report on ground
constexpr std::uint16_t kPickupTrigger = 0x0010;  // the vehicle's "CoinTrigger"
constexpr std::uint16_t kPickup = 0x0020;         // coins and fuel cans
constexpr std::uint16_t kEverything = 0xFFFF;
constexpr std::uint16_t all_but(std::uint16_t categories) {
    return static_cast<std::uint16_t>(kEverything & ~categories);
}

constexpr engine::CollisionFilter2D ground{kGround, kEverything};
constexpr engine::CollisionFilter2D vehicle{kVehicle, kEverything};
constexpr engine::CollisionFilter2D ground_sensor{kGroundSensor,
                                                  all_but(kVehicle | kGroundSensor | kPickupTrigger | kPickup)};
constexpr engine::CollisionFilter2D pickup_trigger{kPickupTrigger,
                                                   all_but(kGround | kVehicle | kGroundSensor | kPickupTrigger)};
constexpr engine::CollisionFilter2D pickup{kPickup, all_but(kGround | kVehicle | kGroundSensor | kPickup)};

}  // namespace content::race_collision
