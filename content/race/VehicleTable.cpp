#include "content/race/VehicleTable.h"

namespace content {

namespace {
using engine::Color;
}

const std::vector<VehicleSpec>& vehicle_table() {
    static const std::vector<VehicleSpec> table = {
        // 0: the jeep. Balanced and forgiving, with the support torque on.
        {"car_0", "Engine Sound",
         {{-1.7f, -0.35f}, {1.7f, -0.35f}, {1.75f, 0.25f}, {1.1f, 0.45f}, {-1.6f, 0.45f}},
         {{-0.9f, 0.45f}, {0.5f, 0.45f}, {0.2f, 1.05f}, {-0.8f, 1.05f}},
         10.f, {0.f, -0.25f}, 6.f,
         -1.15f, 1.2f, -0.35f, 0.55f, 2.0f, 1.6f, 4.0f, 0.7f, 260.f, true, 1.f,
         {-0.35f, 1.25f}, 0.28f, false,
         Color::rgb(214, 70, 52), Color::rgb(240, 214, 120), Color::rgb(36, 36, 40)},
        // 1: the pickup. Long and heavy, soft springs, a lot of torque.
        {"car_1", "engine-roar",
         {{-2.1f, -0.35f}, {2.1f, -0.35f}, {2.15f, 0.3f}, {0.9f, 0.5f}, {-2.05f, 0.4f}},
         {{-0.5f, 0.5f}, {0.8f, 0.5f}, {0.5f, 1.15f}, {-0.45f, 1.15f}},
         16.f, {0.2f, -0.3f}, 7.f,
         -1.45f, 1.45f, -0.4f, 0.6f, 2.6f, 1.7f, 3.0f, 0.6f, 460.f, true, 1.2f,
         {0.1f, 1.35f}, 0.3f, true,
         Color::rgb(52, 110, 190), Color::rgb(210, 220, 230), Color::rgb(30, 30, 34)},
        // 2: the buggy. Light, bouncy, quick to rotate in the air.
        {"car_2", "engine-hotrod",
         {{-1.3f, -0.2f}, {1.4f, -0.2f}, {1.2f, 0.2f}, {-1.2f, 0.3f}},
         {{-0.6f, 0.3f}, {0.4f, 0.25f}, {0.0f, 0.95f}, {-0.6f, 0.95f}},
         6.f, {0.f, -0.15f}, 4.f,
         -1.05f, 1.1f, -0.25f, 0.5f, 1.3f, 1.5f, 5.0f, 0.5f, 170.f, false, 1.f,
         {-0.25f, 1.15f}, 0.26f, false,
         Color::rgb(250, 190, 40), Color::rgb(60, 60, 70), Color::rgb(40, 40, 44)},
        // 3: the monster truck. Huge wheels, high body, slow to turn over.
        {"car_3", "engine-monster",
         {{-1.9f, -0.3f}, {1.9f, -0.3f}, {1.9f, 0.35f}, {1.0f, 0.55f}, {-1.8f, 0.5f}},
         {{-0.9f, 0.55f}, {0.6f, 0.55f}, {0.3f, 1.2f}, {-0.8f, 1.2f}},
         18.f, {0.f, -0.35f}, 8.f,
         -1.45f, 1.45f, -0.5f, 0.85f, 3.2f, 1.8f, 2.6f, 0.7f, 600.f, true, 1.f,
         {-0.3f, 1.4f}, 0.3f, true,
         Color::rgb(60, 160, 80), Color::rgb(30, 30, 30), Color::rgb(24, 24, 26)},
        // 4: the racer. Low and stiff, light on its wheels.
        {"car_4", "engine-muscle",
         {{-2.0f, -0.2f}, {2.1f, -0.2f}, {2.2f, 0.05f}, {0.6f, 0.35f}, {-1.9f, 0.3f}},
         {{-0.9f, 0.3f}, {0.5f, 0.33f}, {0.1f, 0.8f}, {-0.7f, 0.8f}},
         11.f, {0.1f, -0.15f}, 5.f,
         -1.35f, 1.45f, -0.2f, 0.45f, 1.6f, 1.8f, 6.0f, 0.8f, 230.f, true, 0.8f,
         {-0.3f, 1.0f}, 0.25f, false,
         Color::rgb(170, 40, 160), Color::rgb(240, 240, 240), Color::rgb(28, 28, 32)},
    };
    return table;
}

}  // namespace content
