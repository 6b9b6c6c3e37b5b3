// The picture of qvtool report: the difficulty curve of a level set. Per
// level, the greedy bot's win rate as a dot with its 95 % interval (green
// inside the level's band, red outside), the rate with five more moves as a
// faint ring, the bands as shaded strips, and a marker with the kind's name
// over each level that brings a kind no earlier level held.
// Drawn with cairo into a PNG.
#pragma once

#include <string>
#include <vector>

#include "report/report_table.h"

namespace report {

// Writes the chart of `rows` to `path`; false, the reason in `why`, when it cannot.
bool drawDifficultyChart(const std::vector<ReportRow>& rows, const std::string& title,
                         const std::string& path, std::string& why);

}  // namespace report
