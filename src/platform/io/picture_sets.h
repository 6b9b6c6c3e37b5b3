// Pictures come in sets by screen density: "name.png" holds one pixel per
// canvas unit, "name@2x.png" and "name@3x.png" two and three. Sizes,
// positions and sheet coordinates stay in canvas units whatever the set; a
// denser set only makes the same picture sharper. This picks the set a
// screen wants and finds the file of a picture in it, falling back to a
// less dense set when a picture lacks the one wanted (never failing for
// that). Absolute paths (files the game wrote itself) have no sets.
// Depends on FileUtils; thread-safe like it.
#pragma once

#include <string>

namespace qv {

inline constexpr int kDensestPictureSet = 3;

// The set for a screen showing `pixelsPerUnit` pixels per canvas unit: the
// least dense one that is not stretched by more than a tenth.
int pictureSetFor(float pixelsPerUnit);
// The file name of `name` in `set`: "a/b.png" in set 2 is "a/b@2x.png"; set 1 is `name` itself.
std::string pictureSetName(const std::string& name, int set);

struct PictureFile {
    std::string path;  // "" when the picture is not there at all
    int set = 1;       // pixels per canvas unit of the file found
};
// The full path of `name` in `set`, or in the densest set below it that has it.
PictureFile findPictureFile(const std::string& name, int set);

}  // namespace qv
