/*
 * Casts one ray down from the object's position and logs the vertical gap to the hit point: from y
 * 5 to a hit at 2 it logs 3.
 */
#include "game/core/test.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "engine/ui/Text.h"

namespace game {

void test::start() {
    engine::Vec3 p = transform()->position();
    // Anything farther down than kRayLength counts as nothing below.
    auto hit = engine::Physics2D::raycast({p.x, p.y}, {0, -1}, kRayLength);
    if (!hit) {
        engine::Log::info(name() + ": nothing below");
        return;
    }
    engine::Log::info(name() + ": " + engine::NumberFormat::general(p.y - hit->point.y));
}

}  // namespace game
