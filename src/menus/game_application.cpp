/*
 * Brings the game up and carries it through pause and return. Launch sets the frame rate, texture
 * format and search paths before it builds the first scene, because the menu already loads its
 * layout while it is being built. On the way to the background and back, the director and the
 * sound manager are told together, so frames and sound stop and resume as a pair.
 */
#include "menus/game_application.h"

#include <algorithm>
#include <string>
#include <vector>

#include "menus/main_menu_scene.h"
#include "platform/base/log.h"
#include "platform/io/file_utils.h"
#include "platform/render/texture_cache.h"
#include "platform/runtime/director.h"
#include "services/data_factory.h"
#include "services/sound_manager.h"
#include "social/gamefacebook.h"
#include "ui/scene_routes.h"

namespace {
constexpr double kFrameInterval = 1.0 / 60;
constexpr int kLowDensity = 120;

// The list is read, extended and set back whole. A new path goes at the end, so earlier entries
// keep their precedence; one already present stays where it is.
void addSearchPath(const std::string& path) {
    qv::FileUtils* files = qv::FileUtils::getInstance();
    std::vector<std::string> paths = files->getSearchPaths();
    if (std::find(paths.begin(), paths.end(), path) != paths.end()) return;
    paths.push_back(path);
    files->setSearchPaths(paths);
}
}  // namespace

// The social session goes with the application: its agent's threads are
// joined and answers still on their way are dropped, before the process ends.
GameApplication::~GameApplication() {
    DataFactoryC::deleteInstance();
    GAMEFaceBook::deleteInstance();
}

bool GameApplication::didFinishLaunching() {
    qv::Director* director = qv::Director::getInstance();
    director->setAnimationInterval(kFrameInterval);
    int dpi = director->getScreenDpi();
    qv::log("dpi ===========> %d", dpi);
    if (dpi <= kLowDensity) qv::TextureCache::getInstance()->setDefaultPixelFormat(qv::PixelFormat::RGBA4444);
    addSearchPath("res");
    addSearchPath("game_ui");
    qv::Scene* first = firstLevel_ > 0 ? SceneRoutes::round(firstLevel_) : MainMenuScene::scene();
    // A null scene must not reach runWithScene, so the launch reports failure instead.
    if (!first) return false;  // said why already
    director->runWithScene(first);
    return true;
}

void GameApplication::didEnterBackground() {
    qv::Director::getInstance()->stopAnimation();
    SoundManager::getInstance()->enterBackground();
}

void GameApplication::willEnterForeground() {
    qv::Director::getInstance()->startAnimation();
    SoundManager::getInstance()->enterForeground();
}
