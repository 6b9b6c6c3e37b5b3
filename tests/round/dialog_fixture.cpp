/*
 * Puts a dialog into a scene of its own and works it as a player would: nodes are found by name
 * among those drawn, tapped at their centre and read for their text. Layout files can be
 * overridden for one test by a copy placed ahead of the shipped ones. The layout cache is purged
 * on each override and at teardown, so no test sees another's layout.
 */
#include "dialog_fixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/io/file_utils.h"
#include "platform/io/layout_reader.h"
#include "platform/runtime/director.h"
#include "platform/scene/scene_order.h"
#include "social/gamefacebook.h"
#include "ui/node_text.h"

namespace {
qv::Node* topmostVisible(const std::string& name) {
    qv::Node* found = nullptr;
    for (const qv::DrawItem& item : qv::drawOrder(qv::Director::getInstance()->getRunningScene(), false)) {
        if (item.node->getName() == name) found = item.node;  // drawn last is on top
    }
    return found;
}
}  // namespace

void DialogTest::TearDown() {
    GAMEFaceBook::deleteInstance();  // the win dialog posts its progress to the social session
    qv::LayoutReader::purgeCache();
    RoundTest::TearDown();  // the harness puts the search paths back
}

// A null dialog leaves an empty scene running. One frame passes before the caller looks at the
// result.
void DialogTest::showNode(qv::Node* dialog) {
    qv::Scene* scene = qv::Scene::create();
    if (dialog) scene->addChild(dialog);
    qv::Director::getInstance()->replaceScene(scene);
    advance(1.0 / 60);
}

void DialogTest::press(const std::string& name) {
    // A failed assertion here returns from press only; the calling test carries on.
    qv::Node* node = topmostVisible(name);
    ASSERT_NE(node, nullptr) << "no visible " << name;
    const qv::Size& size = node->getContentSize();
    tap(node->convertToWorldSpace(qv::Vec2(size.width / 2, size.height / 2)));
}

bool DialogTest::onScreen(const std::string& name) const {
    return topmostVisible(name) != nullptr;
}

std::string DialogTest::textOf(const std::string& name) const {
    std::string text;
    nodeText(topmostVisible(name), text);
    return text;
}

void DialogTest::replaceContent(const std::string& name, const std::string& text) {
    std::string folder = dataDir() + "replaced";
    std::filesystem::create_directories(std::filesystem::path(folder + "/" + name).parent_path());
    std::ofstream(folder + "/" + name) << text;
    qv::FileUtils* files = qv::FileUtils::getInstance();
    std::vector<std::string> paths = files->getSearchPaths();
    // The search takes the first match, so the folder must be in front; a second replacement in
    // the same test finds it there already.
    if (paths.front() != folder) paths.insert(paths.begin(), folder);
    files->setSearchPaths(paths);
    qv::LayoutReader::purgeCache();
}

std::string DialogTest::shippedWith(const std::string& name, const std::string& from, const std::string& to) {
    std::string root = qv::FileUtils::getInstance()->getResourceRoot();
    std::ifstream file(std::filesystem::exists(root + "/res/" + name) ? root + "/res/" + name
                                                                      : root + "/game_ui/" + name);
    std::stringstream read;
    read << file.rdbuf();
    std::string text = read.str();
    // Searching goes on behind the inserted text, so replacing "a" with "aa" turns "aba" into
    // "aabaa" and still ends. An empty search text would match everywhere and is skipped.
    for (std::size_t at = text.find(from); !from.empty() && at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}
