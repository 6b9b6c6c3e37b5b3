// Easing: reshapes the progress of a tween (a single interval action; a
// sequence has no single progress to reshape, so the types refuse it).
// Easings can be named in content files; an unknown name is refused with a
// log line.
#pragma once

#include <optional>
#include <string>

#include "platform/action/action.h"

namespace qv {

enum class Easing {
    Linear,
    SineIn, SineOut, SineInOut,
    QuadIn, QuadOut, QuadInOut,
    CubicIn, CubicOut, CubicInOut,
    ExponentialIn, ExponentialOut, ExponentialInOut,
    BackIn, BackOut, BackInOut,
    BounceOut,
    ElasticOut,
};

// Progress t in [0, 1] reshaped by the easing.
float ease(Easing easing, float t);
// "sineIn", "backOut", ... ; nothing for an unknown name (logged unless
// the caller reports it itself).
std::optional<Easing> easingFromName(const std::string& name, bool logUnknown = true);

class Ease : public IntervalAction {
public:
    static Ease* create(IntervalAction* inner, Easing easing);
    bool init(IntervalAction* inner, Easing easing);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    RefPtr<IntervalAction> inner_;
    Easing easing_ = Easing::Linear;
};

}  // namespace qv
