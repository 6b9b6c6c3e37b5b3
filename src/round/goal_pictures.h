// The picture of each kind of goal (COL_ITEMS_TYPE), a frame of the element
// atlas the board loads: the heads-up display shows its goals with them and
// the collected pieces fly to it as them. Kinds without a picture of their
// own (stars included) show the star. Depends on nothing.
#pragma once

namespace goal_pictures {

inline constexpr const char* kAtlas = "map/elements/elements_re.plist";

const char* frameOf(int kind);

}  // namespace goal_pictures
