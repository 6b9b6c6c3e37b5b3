/*
 * Turns script text into steps in two stages per line: parseJourney() cuts the comment and splits
 * on whitespace, then readStep() picks the form by verb and word count and fills one JourneyStep.
 * Problems travel back as strings, an empty one meaning success; parseJourney() adds the line
 * number and gives up at the first. Only the form is checked here, not whether a node or file
 * exists or a cell lies on the board.
 */
#include "app/journey_script.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "board/move_player.h"

namespace {
using Kind = JourneyStep::Kind;

bool readNumber(const std::string& word, double& out) {
    if (word.empty()) return false;
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    // The whole word has to be used up and the result finite: "12x" and "inf" are refused, and so
    // is "1e999", which overflows to infinity.
    return end == word.c_str() + word.size() && std::isfinite(out);
}

bool readInt(const std::string& word, int& out) {
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    // Refuses "1.5", "+1" and values beyond int, but lets negative numbers through.
    return ec == std::errc() && end == word.data() + word.size();
}

// One line's words, read into a step; "" when it reads, else what is wrong.
std::string readStep(const std::vector<std::string>& w, JourneyStep& step) {
    // Needs at least one word; parseJourney() skips blank lines before calling.
    const std::string& verb = w[0];
    const std::size_t n = w.size();
    std::string problem;
    // Leaves its message in `problem` for the branch to return. The index is not checked, so a
    // branch must have settled the word count first.
    auto number = [&](std::size_t i, double& out, const char* what) {
        if (readNumber(w[i], out)) return true;
        problem = std::string(what) + " must be a number, not '" + w[i] + "'";
        return false;
    };
    auto seconds = [&](std::size_t i, double& out) {
        if (!number(i, out, "the seconds")) return false;
        if (out >= 0) return true;
        problem = "the seconds must not be negative";
        return false;
    };
    // The count, verb included, separates the forms of one verb: "tap" with 2 words names a node,
    // with 3 it gives a point. A known verb with a wrong count ends in the last branch, so "drag 0
    // 0 100" is reported as 'drag' with 3 words.
    if (verb == "tap" && n == 2) {
        step.kind = Kind::TapNode, step.name = w[1];
    } else if (verb == "tap" && n == 3) {
        double x = 0, y = 0;
        if (!number(1, x, "x") || !number(2, y, "y")) return problem;
        step.kind = Kind::TapPoint, step.from = qv::Vec2(float(x), float(y));
    } else if (verb == "drag" && (n == 5 || n == 6)) {
        double c[4];
        for (std::size_t i = 0; i < 4; ++i) {
            if (!number(i + 1, c[i], "a coordinate")) return problem;
        }
        step.kind = Kind::Drag, step.from = qv::Vec2(float(c[0]), float(c[1]));
        step.to = qv::Vec2(float(c[2]), float(c[3]));
        // The default goes in first and is overwritten only when a sixth word is given.
        step.seconds = JourneyStep::kDragSeconds;
        if (n == 6 && !seconds(5, step.seconds)) return problem;
    } else if (verb == "swap" && n == 4) {
        auto direction = move_player::directionFromName(w[3]);
        if (!readInt(w[1], step.row) || !readInt(w[2], step.col)) return "swap needs a row and a column";
        if (!direction) return "swap goes left, right, up or down, not '" + w[3] + "'";
        step.kind = Kind::Swap, step.direction = *direction;
    } else if (verb == "key" && n == 2) {
        if (w[1] != "back") return "the only key is back, not '" + w[1] + "'";
        step.kind = Kind::KeyBack;
    } else if (verb == "wait" && n == 2) {
        step.kind = Kind::Wait;
        if (!seconds(1, step.seconds)) return problem;
    } else if (verb == "until" && (n == 2 || n == 3)) {
        step.kind = Kind::Until, step.name = w[1], step.seconds = JourneyStep::kUntilSeconds;
        if (n == 3 && !seconds(2, step.seconds)) return problem;
    } else if ((verb == "expect" || verb == "expect-not") && n == 2) {
        step.kind = verb == "expect" ? Kind::Expect : Kind::ExpectNot, step.name = w[1];
    } else if (verb == "expect-text" && n == 3) {
        // Words are split on whitespace, so the expected text can only be a single word.
        step.kind = Kind::ExpectText, step.name = w[1], step.value = w[2];
    } else if (verb == "screenshot" && n == 2) {
        step.kind = Kind::Screenshot, step.name = w[1];
    } else if (verb == "host" && n == 3 && w[1] == "pay") {
        step.kind = Kind::HostPay, step.name = w[2];
    } else if (verb == "host" && n == 2 && (w[1] == "pay-failed" || w[1] == "video-done")) {
        step.kind = w[1] == "pay-failed" ? Kind::HostPayFailed : Kind::HostVideoDone;
    } else if (verb == "data" && n == 3) {
        step.kind = Kind::Data, step.name = w[1], step.value = w[2];
    } else {
        return "'" + verb + "' with " + std::to_string(n - 1) + " words is not a line a journey has";
    }
    return {};
}
}  // namespace

std::variant<std::vector<JourneyStep>, std::string> parseJourney(const std::string& text) {
    std::vector<JourneyStep> steps;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        // Without a '#', find gives npos and substr keeps the whole line.
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        // Blank and comment-only lines yield no step but still count, so reported numbers match
        // the script.
        if (w.empty()) continue;
        JourneyStep step;
        step.line = number;
        std::string problem = readStep(w, step);
        if (!problem.empty()) return "script line " + std::to_string(number) + ": " + problem;
        steps.push_back(step);
    }
    return steps;
}
