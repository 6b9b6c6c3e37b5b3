/*
 * Chooses a density set for a screen and tries the file names of that set and the less dense ones
 * in turn.
 */
#include "platform/io/picture_sets.h"

#include <algorithm>
#include <cmath>

#include "platform/io/file_utils.h"

namespace qv {

int pictureSetFor(float pixelsPerUnit) {
    if (!(pixelsPerUnit > 1)) return 1;  // also NaN
    // 2.2 pixels per unit gives 2.2 / 1.1 = 2, so set 2 is stretched by exactly a tenth; 2.5 gives
    // about 2.27, rounded up to set 3.
    int set = static_cast<int>(std::ceil(pixelsPerUnit / 1.1f));
    return std::clamp(set, 1, kDensestPictureSet);
}

std::string pictureSetName(const std::string& name, int set) {
    if (set <= 1) return name;
    std::size_t slash = name.rfind('/');
    std::size_t dot = name.rfind('.');
    // A dot in a folder name does not count: "a.b/c" becomes "a.b/c@2x".
    bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
    std::size_t at = hasExtension ? dot : name.size();
    return name.substr(0, at) + "@" + std::to_string(set) + "x" + name.substr(at);
}

PictureFile findPictureFile(const std::string& name, int set) {
    FileUtils* files = FileUtils::getInstance();
    if (name.empty() || name.front() == '/') return {files->fullPathForFilename(name), 1};
    // For set 3 this tries "@3x", then "@2x"; the plain name is left to the last line.
    for (int s = std::clamp(set, 1, kDensestPictureSet); s > 1; --s) {
        std::string path = files->fullPathForFilename(pictureSetName(name, s));
        if (!path.empty()) return {path, s};
    }
    return {files->fullPathForFilename(name), 1};
}

}  // namespace qv
