#pragma once
#include <string>

namespace engine {

// The standard easing curves (Penner's formulas), named as "easeOutBack", "linear", ...
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

namespace ease {
constexpr float kBackOvershoot = 1.70158f;
// Eased progress for t in [0, 1] (0 at 0, 1 at 1; back and elastic curves leave [0, 1] in between).
float evaluate(Ease e, float t);
// "linear", "easeInQuad", ..., "easeOutBack"; false when the name is unknown (e is left alone).
bool from_name(const std::string& name, Ease& e);
const char* name(Ease e);
}  // namespace ease

}  // namespace engine
