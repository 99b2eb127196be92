#pragma once
#include <cmath>
#include <initializer_list>
#include <source_location>
#include <string>

#include "engine/core/Check.h"
#include "engine/core/Component.h"

namespace engine {

// The guard at the top of a physics setter: true when every number it was given is finite. A NaN or an
// infinity is refused with one warning for the setter's place (engine::check), naming the component,
// its object and the value, and the setter keeps its old value.
inline bool finite_args(const Component& c, const char* setter, std::initializer_list<float> values,
                        std::source_location where = std::source_location::current()) {
    for (float v : values) {
        if (std::isfinite(v)) continue;
        const std::string object = c.game_object() ? " on '" + c.name() + "'" : std::string();
        return check(false,
                     std::string(c.type_name()) + "." + setter + object + " was given " + number_text(v),
                     "the old value is kept", where);
    }
    return true;
}

}  // namespace engine
