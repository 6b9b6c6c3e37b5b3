// A page that logs in to the sandbox social network through the social
// session, as the game does, for the browser test: the made-up friends come
// in the friend table with their levels, and their pictures are fetched from
// the content and kept in the data folder, all between frames (the page has
// no threads). It prints the table once every picture is kept, or what it
// has after ten seconds of game time.
#include <emscripten.h>

#include <algorithm>

#include "platform/base/log.h"
#include "platform/io/file_utils.h"
#include "platform/runtime/director.h"
#include "platform/web/browser.h"
#include "social/gamefacebook.h"

namespace {
constexpr double kFrame = 1.0 / 60;
constexpr double kPatience = 10;

bool allPicturesKept() {
    const auto& table = GAMEFaceBook::getInstance()->getFriendTable();
    return !table.empty() && std::all_of(table.begin(), table.end(), [](const GAMEFacebookUser& user) {
        return user.isUserPictureDownloadOk();
    });
}

void frame() {
    qv::Director* director = qv::Director::getInstance();
    director->step(kFrame);
    if (!allPicturesKept() && director->getTotalTime() < kPatience) return;
    for (const GAMEFacebookUser& user : GAMEFaceBook::getInstance()->getFriendTable())
        qv::log("probe: friend %s '%s' at %d, picture %s", user.userId.c_str(), user.userName.c_str(),
                user.score, user.isUserPictureDownloadOk() ? "kept" : "missing");
    qv::log("probe: done after %.2f s", director->getTotalTime());
    emscripten_cancel_main_loop();
}
}  // namespace

int main() {
    qv::setUpBrowser();
    qv::FileUtils::getInstance()->setSearchPaths({"res", "game_ui"});
    GAMEFaceBook::getInstance()->login([](int result, const std::string& message) {
        qv::log("probe: login %d %s", result, message.c_str());
    });
    emscripten_set_main_loop(frame, 0, 1);
}
