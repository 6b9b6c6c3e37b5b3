// Apple XML property lists read into Values: dict → ValueMap, array →
// ValueVector, string, integer (an int; beyond the int range, a float),
// real (a float), true/false (a bool), data and date (their text as
// written). Particle files and sprite-sheet atlases use them. Binary
// property lists are not read. A malformed list gives a null Value and one
// log line "Plist: <file>: <what is wrong>". Depends on tinyxml2.
#pragma once

#include <string>

#include "platform/base/value.h"

namespace qv {

// `sourceName` names the list in the log line.
Value parsePlist(const std::string& xml, const std::string& sourceName);
// Reads a list by content name through the search paths.
Value readPlistFile(const std::string& contentName);

}  // namespace qv
