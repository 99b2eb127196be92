/*
 * Turns linear progress into eased progress and converts between curves and their text names.
 * Input is clamped first, then one closed formula per curve is applied; the in-out curves other
 * than sine are written as two halves that meet at 0.5. The bounce curves share one helper,
 * mirrored or halved as needed, and both name look-ups search the same table. No mutable state is
 * kept, so calls can come in any order.
 */
#include "engine/ui/Ease.h"

#include <cmath>

namespace engine::ease {

namespace {
constexpr float kPi = 3.14159265358979f;

float out_bounce(float t) {
    const float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

struct Named {
    Ease ease;
    const char* name;
};
// Serves both directions of the name look-up. A new curve needs a row here as well as a case in
// evaluate; without the row, name reports "linear" and from_name fails for it.
constexpr Named kNames[] = {
    {Ease::Linear, "linear"},
    {Ease::InQuad, "easeInQuad"},
    {Ease::OutQuad, "easeOutQuad"},
    {Ease::InOutQuad, "easeInOutQuad"},
    {Ease::InCubic, "easeInCubic"},
    {Ease::OutCubic, "easeOutCubic"},
    {Ease::InOutCubic, "easeInOutCubic"},
    {Ease::InQuart, "easeInQuart"},
    {Ease::OutQuart, "easeOutQuart"},
    {Ease::InOutQuart, "easeInOutQuart"},
    {Ease::InQuint, "easeInQuint"},
    {Ease::OutQuint, "easeOutQuint"},
    {Ease::InOutQuint, "easeInOutQuint"},
    {Ease::InSine, "easeInSine"},
    {Ease::OutSine, "easeOutSine"},
    {Ease::InOutSine, "easeInOutSine"},
    {Ease::InExpo, "easeInExpo"},
    {Ease::OutExpo, "easeOutExpo"},
    {Ease::InOutExpo, "easeInOutExpo"},
    {Ease::InCirc, "easeInCirc"},
    {Ease::OutCirc, "easeOutCirc"},
    {Ease::InOutCirc, "easeInOutCirc"},
    {Ease::InBack, "easeInBack"},
    {Ease::OutBack, "easeOutBack"},
    {Ease::InOutBack, "easeInOutBack"},
    {Ease::InElastic, "easeInElastic"},
    {Ease::OutElastic, "easeOutElastic"},
    {Ease::InOutElastic, "easeInOutElastic"},
    {Ease::InBounce, "easeInBounce"},
    {Ease::OutBounce, "easeOutBounce"},
    {Ease::InOutBounce, "easeInOutBounce"},
};
}  // namespace

float evaluate(Ease e, float t) {
    // The ends are returned exactly because some formulas miss them: InExpo would give 2^-10,
    // about 0.001, at t = 0. The clamp also keeps the square roots of the circular curves from
    // going negative.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const float s = kBackOvershoot;
    switch (e) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            float u = t - 1;
            return u * u * u + 1;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4 * t * t * t;
            // u runs from -1 to 0 over the second half. At t = 0.75 it is -0.5, giving 0.5 *
            // -0.125 + 1 = 0.9375.
            float u = 2 * t - 2;
            return 0.5f * u * u * u + 1;
        }
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart: {
            float u = t - 1;
            // An even power of the negative u is positive, so it is subtracted here, where the
            // cubic and quintic versions add theirs.
            return 1 - u * u * u * u;
        }
        case Ease::InOutQuart: {
            if (t < 0.5f) return 8 * t * t * t * t;
            float u = t - 1;
            return 1 - 8 * u * u * u * u;
        }
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint: {
            float u = t - 1;
            return 1 + u * u * u * u * u;
        }
        case Ease::InOutQuint: {
            if (t < 0.5f) return 16 * t * t * t * t * t;
            float u = 2 * t - 2;
            return 0.5f * u * u * u * u * u + 1;
        }
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPi * t) - 1);
        case Ease::InExpo:
            return std::pow(2.f, 10 * (t - 1));
        case Ease::OutExpo:
            return 1 - std::pow(2.f, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? 0.5f * std::pow(2.f, 20 * t - 10) : 1 - 0.5f * std::pow(2.f, -20 * t + 10);
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: {
            float u = t - 1;
            return std::sqrt(1 - u * u);
        }
        case Ease::InOutCirc: {
            if (t < 0.5f) return 0.5f * (1 - std::sqrt(1 - 4 * t * t));
            float u = 2 * t - 2;
            return 0.5f * (std::sqrt(1 - u * u) + 1);
        }
        case Ease::InBack:
            // Negative while t < s / (s + 1), about 0.63: at t = 0.5 the result is about -0.088.
            return t * t * ((s + 1) * t - s);
        case Ease::OutBack: {
            float u = t - 1;
            return u * u * ((s + 1) * u + s) + 1;
        }
        case Ease::InOutBack: {
            // Each half is drawn at half height, so the overshoot constant is raised to keep the
            // dip near 0.1, about the same as InBack.
            float s2 = s * 1.525f;
            if (t < 0.5f) {
                float u = 2 * t;
                return 0.5f * (u * u * ((s2 + 1) * u - s2));
            }
            float u = 2 * t - 2;
            return 0.5f * (u * u * ((s2 + 1) * u + s2) + 2);
        }
        case Ease::InElastic: {
            const float p = 0.3f;
            float u = t - 1;
            // p is the length of one swing; the p / 4 shift puts the sine at its extreme when u =
            // 0, so the curve arrives at exactly 1.
            return -std::pow(2.f, 10 * u) * std::sin((u - p / 4) * (2 * kPi) / p);
        }
        case Ease::OutElastic: {
            const float p = 0.3f;
            return std::pow(2.f, -10 * t) * std::sin((t - p / 4) * (2 * kPi) / p) + 1;
        }
        case Ease::InOutElastic: {
            const float p = 0.45f;
            float u = 2 * t - 1;
            // Both halves give 0.5 at u = 0, where the sine is -1.
            if (u < 0) return -0.5f * std::pow(2.f, 10 * u) * std::sin((u - p / 4) * (2 * kPi) / p);
            return 0.5f * std::pow(2.f, -10 * u) * std::sin((u - p / 4) * (2 * kPi) / p) + 1;
        }
        case Ease::InBounce:
            return 1 - out_bounce(1 - t);
        case Ease::OutBounce:
            return out_bounce(t);
        case Ease::InOutBounce:
            // At t = 0.25 this is 0.5 * (1 - out_bounce(0.5)) = 0.5 * (1 - 0.765625), about 0.117.
            return t < 0.5f ? 0.5f * (1 - out_bounce(1 - 2 * t)) : 0.5f * out_bounce(2 * t - 1) + 0.5f;
    }
    // Reached just for a value outside the enum's list, which is then treated as linear.
    return t;
}

bool from_name(const std::string& n, Ease& e) {
    // The comparison is exact and case-sensitive.
    for (const Named& x : kNames)
        if (n == x.name) {
            e = x.ease;
            return true;
        }
    return false;
}

const char* name(Ease e) {
    // Returns a string literal, so the caller never frees it.
    for (const Named& x : kNames)
        if (x.ease == e) return x.name;
    return "linear";
}

}  // namespace engine::ease
