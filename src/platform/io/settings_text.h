// The text form of the settings file. One entry per line, `type key value`,
// between a header and an end line that counts the entries, so a cut-off or
// garbled file is recognised rather than half-read. The header names the
// program (its settings tag, app_identity.h) and the format's version:
//
//     game-settings 1
//     bool music 0
//     float spent 3.98
//     int coins 90
//     string host.activityClass org/example/Activity
//     end 4
//
// Types are bool (0 or 1), int (32-bit decimal), float (the shortest text
// that reads back as the same float, so values round-trip exactly) and
// string (the rest of the line, possibly empty). In keys and strings the
// bytes '%', space, control characters and DEL are written as %XX.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/value.h"

namespace qv::settings_text {

// Entries hold bool, int, float or string values; others are skipped.
std::string format(const ValueMap& entries);
// The entries of a well-formed file; otherwise nothing, with the reason
// (and line number) in `error`.
std::optional<ValueMap> parse(std::string_view text, std::string* error);

std::string escape(std::string_view raw);
std::optional<std::string> unescape(std::string_view escaped);

}  // namespace qv::settings_text
