/*
 * Times a request between two calls, so mark_start must come before mark_end; 1.234 seconds apart
 * logs "API request: 1.23s".
 */
#include "game/services/server_response.h"

#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"

namespace game {

void server_response::mark_start() { start_time = engine::Clock::now_local(); }

void server_response::mark_end() {
    end_time = engine::Clock::now_local();
    const double seconds = (end_time - start_time).total_seconds();
    engine::Log::info("API request: " + engine::NumberFormat::fixed(seconds, 2) + "s");
}

}  // namespace game
