// How the lines of a text line up: a value that layouts name and the text
// rasterisers follow.
#pragma once

namespace qv {

enum class TextAlignment { Left, Center, Right };

}  // namespace qv
