/*
 * Passes the frame's unscaled time to Services::dispatch, and its own destruction to
 * Services::shutdown.
 */
#include "engine/services/ServiceNotices.h"

#include "engine/services/Services.h"

namespace engine {

ServiceNotices::~ServiceNotices() { Services::shutdown(); }

void ServiceNotices::on_input() { Services::dispatch(Engine::instance().time_state().unscaled_delta_time); }

}  // namespace engine
