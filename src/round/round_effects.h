// The round's visual feedback, added to the game scene as the board reports
// what happened:
// - the combo announcement: a move of three or more removal waves shows its
//   word ("ui/combo3.png" ... "ui/combo10.png") and says it; a newer combo
//   takes over the word still on screen; the start of the end-of-round bonus
//   shows the bonus-time banner in its place; the words grow with a taller
//   screen only up to their 9:16 size, where the widest fill the width;
// - the goal flight: each collected goal piece flies in an arc from where it
//   was collected to the goal bar at the top, swinging out sideways first;
//   a sea animal's own picture flies (growing, then shrinking, with a trail
//   of bubbles), a diamond bobs and trails sparkles. Only when a piece lands
//   is the display's count brought down, with a sound (and for a sea animal
//   or a diamond a burst where it lands).
// A picture, sound, particle file or burst layout that cannot be had is
// skipped with the cache's log line; the count still comes down. Everything
// runs on the frame loop, in the nodes' own actions. Depends on the sound
// manager, the layout reader and the engine's sprites, particles and actions.
#pragma once

#include <functional>
#include <string>

#include "platform/scene/sprite.h"

namespace round_effects {

inline constexpr int kComboTag = 65552;
inline constexpr int kBonusCombo = 1000;
inline constexpr int kFlightZOrder = 99;
inline constexpr int kArrivalZOrder = 6;
inline constexpr double kFlightSeconds = 0.8;

// What a combo value says and shows; "" for values that announce nothing (2 and below).
const char* comboSound(int combo);
std::string comboPicture(int combo);

// Announces a move's combo count, or the bonus (1000), over `scene`.
void announceCombo(qv::Node* scene, int combo, qv::Size window);

// Where the goals fly to: the middle of the goal bar.
qv::Vec2 flightTarget(qv::Size window);
// The one control point of a flight from `from` to `to`: beyond the end
// point sideways (at least 200 units from it), a quarter of the way up.
qv::Vec2 flightControlPoint(qv::Vec2 from, qv::Vec2 to);

// Sends the goal piece collected at `from` (scene coordinates) to the goal
// bar; `picture` is the board's own sprite of a sea animal, or null. Calls
// `landed` when the piece arrives (after the flight, 0.8 s; 1.5 s for a sea
// animal's own picture, 1.15 s for a diamond).
void flyGoal(qv::Node* scene, qv::Vec2 from, int kind, qv::Sprite* picture, qv::Size window,
             std::function<void()> landed);

}  // namespace round_effects
