#include "support/EngineFixture.h"

#include "engine/EngineModules.h"

namespace testsupport {

void EngineFixture::install_subsystems(engine::Engine& e) { engine::install_modules(e, /*headless=*/true); }

}  // namespace testsupport
