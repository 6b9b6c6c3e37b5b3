// The picture of each kind of goal, as the heads-up display and the
// level-start dialog show it: a frame of the element atlas
// "map/elements/elements_re.plist" (which must be in the frame cache).
#pragma once

namespace goal_pictures {

inline constexpr const char* kAtlas = "map/elements/elements_re.plist";

// The frame name for a goal kind (1 to 10); the star for any other value.
const char* frameFor(int kind);

}  // namespace goal_pictures
