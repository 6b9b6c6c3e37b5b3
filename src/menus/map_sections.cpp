/*
 * Turns a height on the map into a section number.
 */
#include "menus/map_sections.h"

namespace map_sections {

int sectionAt(float y, float sectionHeight) {
    // The negated tests also turn away NaN, which would pass plain `<= 0` and `< 0` checks.
    if (!(sectionHeight > 0) || !(y >= 0) || y >= kCount * sectionHeight) return 0;
    return static_cast<int>(y / sectionHeight) + 1;
}

}  // namespace map_sections
