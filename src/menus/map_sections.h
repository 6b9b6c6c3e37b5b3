// The level map's twelve sections and the levels each holds: one table, so
// that building the map and finding the level under a finger agree. Section
// s is drawn one visible canvas height tall, at (s - 1) heights up the map.
#pragma once

#include <array>

namespace map_sections {

struct Section {
    int first;
    int last;
};

inline constexpr int kCount = 12;
inline constexpr int kLastLevel = 160;
// Section s (1 to 12) is kSections[s - 1].
inline constexpr std::array<Section, kCount> kSections{{{1, 13},
                                                        {14, 27},
                                                        {28, 40},
                                                        {41, 52},
                                                        {53, 65},
                                                        {66, 80},
                                                        {81, 94},
                                                        {95, 108},
                                                        {109, 120},
                                                        {121, 132},
                                                        {133, 145},
                                                        {146, 160}}};

inline const Section& section(int s) {
    return kSections[static_cast<std::size_t>(s - 1)];
}

// The section (1 to 12) a height on the map falls in, sections being
// `sectionHeight` tall; 0 below the first and above the last.
int sectionAt(float y, float sectionHeight);

}  // namespace map_sections
