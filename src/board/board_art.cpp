#include "board/board_art.h"

#include <mutex>
#include <set>

#include "platform/base/log.h"

namespace board_art {
namespace {

// One line per missing name: a board asks for the same picture dozens of times.
void reportMissing(const char* what, const std::string& name) {
    static std::mutex mutex;
    static std::set<std::string> reported;
    std::lock_guard lock(mutex);
    if (reported.insert(std::string(what) + name).second)
        qv::log("board art: no %s \"%s\"", what, name.c_str());
}

}  // namespace

void loadElementAtlas() {
    reportMissing("atlas", kElementAtlas);
}

qv::SpriteFrame* elementFrame(const std::string& name) {
    reportMissing("atlas frame", name);
    return nullptr;
}

qv::SpriteFrame* pictureFrame(const std::string& file) {
    reportMissing("picture", file);
    return nullptr;
}

qv::Node* loadLayout(const std::string& csbName, bool) {
    reportMissing("layout", csbName);
    return nullptr;
}

qv::Label* createNumberLabel(const std::string& fontFile, const std::string& text) {
    return qv::Label::createWithTTF(text, fontFile, 24);
}

}  // namespace board_art
