/*
 * Turns each host call into text and appends it to one list, which wasCalled searches. Queries are
 * recorded as well, by their bare name without parentheses, before they answer from the public
 * fields.
 */
#include "services/recording_host.h"

#include <algorithm>
#include <initializer_list>

namespace {
std::string withArgs(const char* name, std::initializer_list<int> args) {
    std::string call = std::string(name) + "(";
    bool first = true;
    for (int a : args) {
        // The comma goes before every argument but the first, with no space: "showPopAD" with {0,
        // 22} gives "showPopAD(0,22)".
        if (!first) call += ",";
        call += std::to_string(a);
        first = false;
    }
    return call + ")";
}
}  // namespace

bool RecordingHost::wasCalled(const std::string& call) const {
    // Compares the whole text, arguments included: "startLevel" does not match a recorded
    // "startLevel(7)". Calls made before the last clear() are not found.
    return std::find(calls_.begin(), calls_.end(), call) != calls_.end();
}

void RecordingHost::showPopAD(int phase, int placement) {
    record(withArgs("showPopAD", {phase, placement}));
}
void RecordingHost::startLevel(int level) {
    record(withArgs("startLevel", {level}));
}
void RecordingHost::failLevel(int level) {
    record(withArgs("failLevel", {level}));
}
void RecordingHost::finishLevel(int level) {
    record(withArgs("finishLevel", {level}));
}
void RecordingHost::commitLeaderBoard(int stars, int level) {
    record(withArgs("commitLeaderBoard", {stars, level}));
}
void RecordingHost::showNativeAD(int w, int h, int x, int y) {
    record(withArgs("showNativeAD", {w, h, x, y}));
}

int RecordingHost::getAppLevel() {
    record("getAppLevel");
    return appLevel;
}

bool RecordingHost::getIsShowNative() {
    record("getIsShowNative");
    return showNative;
}

bool RecordingHost::isCanShowNewGame() {
    record("isCanShowNewGame");
    return canShowNewGame;
}

bool RecordingHost::isCanShowVideoAd() {
    record("isCanShowVideoAd");
    return canShowVideoAd;
}
