// Tutorial guide files ("help/guide%d.json"): a JSON array of steps played in
// order. Each step says what it shows ("stepNode": the cells lifted above the
// dark cover, an explanation layout, a finger sliding between two cells) and
// how it ends ("shouldTouchGoon": exactly "true" ends it at the next touch,
// any other text when the player's move has settled). A file that is not in
// this shape is refused as a whole, with the reason, so that a half-read
// tutorial never shows. Cells are named by references whose first twelve
// characters are "_matrixNode_", with the row digit at position 15 and the
// column digit at position 19 ("_matrixNode_row3col5": row 3, column 5; row
// 0 is the bottom row). Reads text only; fuzzed.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

struct GuideCell {
    int row = 0, col = 0;
    bool operator==(const GuideCell&) const = default;
};

// The cell a reference names; nothing for a reference that does not begin
// with "_matrixNode_", is shorter than 20 characters, or has no digit where
// the row or the column belongs.
std::optional<GuideCell> guideCellReference(std::string_view reference);

struct GuideFinger {
    std::string position;     // the cell the finger starts on
    std::string endposition;  // the cell it slides to and back from
};

struct GuideStep {
    std::vector<std::string> hilightArea;  // cell references, lifted in this order
    std::optional<std::string> csbFileName;
    std::optional<GuideFinger> finger;
    bool shouldTouchGoon = false;  // "shouldTouchGoon" was exactly "true"
};

struct GuideFile {
    std::vector<GuideStep> steps;
};

// A guide, or why the text is not one ("step 2: \"stepNode\" is missing").
struct GuideReading {
    std::optional<GuideFile> guide;
    std::string error;
};

GuideReading parseGuideFile(std::string_view json);
// The content file of that name (or a path), read and parsed.
GuideReading readGuideFile(const std::string& name);

}  // namespace qv
