// Easing curves: reshape the progress t in [0, 1] of a change. Named in
// content files ("sineIn", "backOut", ...), so layouts can be read without
// the actions that play them.
#pragma once

#include <optional>
#include <string>

namespace qv {

enum class Easing {
    Linear,
    SineIn,
    SineOut,
    SineInOut,
    QuadIn,
    QuadOut,
    QuadInOut,
    CubicIn,
    CubicOut,
    CubicInOut,
    ExponentialIn,
    ExponentialOut,
    ExponentialInOut,
    BackIn,
    BackOut,
    BackInOut,
    BounceOut,
    ElasticOut,
};

// Progress t in [0, 1] reshaped by the easing.
float ease(Easing easing, float t);
// "sineIn", "backOut", ... ; nothing for an unknown name (logged unless
// the caller reports it itself).
std::optional<Easing> easingFromName(const std::string& name, bool logUnknown = true);

}  // namespace qv
