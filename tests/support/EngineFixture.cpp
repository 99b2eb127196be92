#include "support/EngineFixture.h"

#include "engine/EngineModules.h"
#include "engine/services/Services.h"

namespace testsupport {

void EngineFixture::install_subsystems(engine::Engine& e) {
    engine::install_modules(e, /*headless=*/true);
    // Recording stand-ins instead of the desktop services: nothing is written, every call is kept.
    engine::Services::install_fakes();
}

}  // namespace testsupport
