/*
 * Counts recorded events whose name matches exactly; a name never recorded gives 0.
 */
#include "engine/services/FakeAnalytics.h"

#include <algorithm>

namespace engine {

int FakeAnalytics::count(const std::string& name) const {
    return static_cast<int>(
        std::count_if(events.begin(), events.end(), [&](const Event& e) { return e.name == name; }));
}

}  // namespace engine
