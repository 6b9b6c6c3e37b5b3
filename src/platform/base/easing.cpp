/*
 * Maps progress to eased progress with one formula per curve, and turns the names used in content
 * into those curves. The functions keep no state between calls apart from the name table. Input is
 * not clamped, and the back and elastic curves leave [0, 1] on the way.
 */
#include "platform/base/easing.h"

#include <cmath>
#include <map>
#include <numbers>

#include "platform/base/log.h"

namespace qv {
namespace {
constexpr float kPi = std::numbers::pi_v<float>;
// Sets how far the back curves overshoot: BackIn dips to about -0.1 near t = 0.42.
constexpr float kBack = 1.70158f;

// Four parabolas that meet at height 1, as 7.5625 is 2.75 squared. Each later arc moves t to its
// own centre and adds its lowest height: t = 0.5 becomes -0.045 in the second arc and gives about
// 0.766.
float bounceOut(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
}  // namespace

float ease(Easing easing, float t) {
    switch (easing) {
        case Easing::Linear:
            return t;
        case Easing::SineIn:
            return 1 - std::cos(t * kPi / 2);
        case Easing::SineOut:
            return std::sin(t * kPi / 2);
        case Easing::SineInOut:
            return -0.5f * (std::cos(kPi * t) - 1);
        case Easing::QuadIn:
            return t * t;
        case Easing::QuadOut:
            return -t * (t - 2);
        case Easing::QuadInOut:
            return t < 0.5f ? 2 * t * t : -2 * t * t + 4 * t - 1;
        case Easing::CubicIn:
            return t * t * t;
        case Easing::CubicOut: {
            float u = t - 1;
            return u * u * u + 1;
        }
        case Easing::CubicInOut:
            return t < 0.5f ? 4 * t * t * t : 1 + 4 * (t - 1) * (t - 1) * (t - 1);
        case Easing::ExponentialIn:
            // 2^-10 is about 0.00098, so taking off 0.001 starts the curve close to 0; t = 0
            // itself returns exactly 0.
            return t == 0 ? 0 : std::pow(2.0f, 10 * (t - 1)) - 0.001f;
        case Easing::ExponentialOut:
            // The formula reaches only about 0.999 at t = 1, so the end is returned exactly.
            return t == 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
        case Easing::ExponentialInOut:
            if (t == 0 || t == 1) return t;
            return t < 0.5f ? 0.5f * std::pow(2.0f, 10 * (2 * t - 1))
                            : 0.5f * (2 - std::pow(2.0f, -10 * (2 * t - 1)));
        case Easing::BackIn:
            return t * t * ((kBack + 1) * t - kBack);
        case Easing::BackOut: {
            float u = t - 1;
            return u * u * ((kBack + 1) * u + kBack) + 1;
        }
        case Easing::BackInOut: {
            // Each half is drawn at half height, so the overshoot is enlarged to stay near 0.1: t
            // = 0.25 gives about -0.1.
            constexpr float s = kBack * 1.525f;
            float u = t * 2;
            if (u < 1) return 0.5f * u * u * ((s + 1) * u - s);
            // The second half runs u from -1 to 0, which lands on exactly 1 at the end.
            u -= 2;
            return 0.5f * (u * u * ((s + 1) * u + s) + 2);
        }
        case Easing::BounceOut:
            return bounceOut(t);
        case Easing::ElasticOut:
            if (t == 0 || t == 1) return t;
            // A sine of period 0.3 that fades around 1; t = 0.15 peaks at about 1.35.
            return std::pow(2.0f, -10 * t) * std::sin((t - 0.075f) * 2 * kPi / 0.3f) + 1;
    }
    return t;
}

std::optional<Easing> easingFromName(const std::string& name, bool logUnknown) {
    // Built once, on the first call; names match by exact case.
    static const std::map<std::string, Easing> names = {
        {"linear", Easing::Linear},
        {"sineIn", Easing::SineIn},
        {"sineOut", Easing::SineOut},
        {"sineInOut", Easing::SineInOut},
        {"quadIn", Easing::QuadIn},
        {"quadOut", Easing::QuadOut},
        {"quadInOut", Easing::QuadInOut},
        {"cubicIn", Easing::CubicIn},
        {"cubicOut", Easing::CubicOut},
        {"cubicInOut", Easing::CubicInOut},
        {"exponentialIn", Easing::ExponentialIn},
        {"exponentialOut", Easing::ExponentialOut},
        {"exponentialInOut", Easing::ExponentialInOut},
        {"backIn", Easing::BackIn},
        {"backOut", Easing::BackOut},
        {"backInOut", Easing::BackInOut},
        {"bounceOut", Easing::BounceOut},
        {"elasticOut", Easing::ElasticOut},
    };
    auto it = names.find(name);
    if (it == names.end()) {
        if (logUnknown) log("easing: unknown easing '%s'", name.c_str());
        return std::nullopt;
    }
    return it->second;
}

}  // namespace qv
