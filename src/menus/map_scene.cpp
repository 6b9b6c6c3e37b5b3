#include "menus/map_scene.h"

#include <algorithm>
#include <string>

#include "board/level_file.h"
#include "platform/io/file_utils.h"
#include "platform/runtime/director.h"
#include "platform/scene/label.h"
#include "platform/scene/sprite.h"
#include "services/sound_manager.h"
#include "services/user_data.h"
#include "ui/height_fit.h"
#include "ui/loading_show_scene.h"
#include "ui/scene_holding.h"

namespace {
constexpr const char* kFont = "fonts/Comfortaa-Bold.ttf";
// Where the painted path of the map's first section puts its levels (layout units, y up).
const qv::Vec2 kLevelSpots[] = {{261.2f, 40},     {305.8f, 93.9f},  {343, 153.1f},    {363.7f, 219.5f},
                                {357.9f, 288.8f}, {328.9f, 352.2f}, {287.9f, 408.8f}, {241.9f, 461.5f},
                                {194.8f, 513.2f}, {149.7f, 566.7f}, {111.2f, 625},    {87.6f, 690.6f},
                                {89.8f, 760}};
constexpr float kStarScale = 0.39f;

void play(int level) {
    qv::Director::getInstance()->replaceScene(LoadingShowScene::scene(level, 0));
}
}  // namespace

void MapScene::backToMenu() {
    qv::Director::getInstance()->replaceScene(LoadingShowScene::scene(1, 1));
}

qv::Scene* MapScene::scene(int) {
    return sceneHolding(create());
}

MapScene* MapScene::create() {
    return qv::createAutoreleased<MapScene>();
}

int MapScene::shippedLevelCount() {
    int count = 0;
    while (qv::FileUtils::getInstance()->isFileExist(level_file::contentName(count + 1))) ++count;
    return count;
}

bool MapScene::init() {
    if (!Layer::init()) return false;
    qv::Size visible = qv::Director::getInstance()->getVisibleSize();
    if (qv::Sprite* backdrop = qv::Sprite::create("images/map_bg_1.jpg")) {
        backdrop->setPosition(visible.width / 2, visible.height / 2);
        backdrop->setScale(visible.width / backdrop->getContentSize().width,
                           visible.height / backdrop->getContentSize().height);
        addChild(backdrop);
    }
    int shown = std::min<int>(shippedLevelCount(), std::size(kLevelSpots));
    for (int level = 1; level <= shown; ++level) {
        qv::Vec2 spot = kLevelSpots[level - 1];  // the backdrop is stretched to the screen, its path with it
        addLevel(level, qv::Vec2(spot.x, spot.y * height_fit::factor()));
    }
    qv::Label* title = qv::Label::createWithTTF("Choose a level", kFont, 30);
    title->enableOutline(qv::Color4B{60, 30, 90, 255}, 3);
    title->setPosition(visible.width / 2 + 30, visible.height - 48 * height_fit::factor());
    title->setScale(height_fit::factor());
    addChild(title, 2);
    addBackButton();
    auto* keys = qv::EventListenerKeyboard::create();
    keys->onKeyReleased = [](qv::KeyCode key, qv::Event*) {
        if (key == qv::KeyCode::Back) backToMenu();
    };
    qv::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    SoundManager::getInstance()->playBackgroundMuisc("sounds/game_menu.ogg", true);
    return true;
}

void MapScene::addLevel(int level, qv::Vec2 at) {
    UserData* data = UserData::getInstance();
    bool open = level <= data->getNextLevel();
    qv::Button* button =
        qv::Button::create(open ? "images/select_checkpoint1.png" : "images/select_checkpoint2.png");
    if (!button) return;  // the cache said which picture is missing
    button->setName("level_" + std::to_string(level));
    button->setPosition(at);
    button->setScale(height_fit::factor());
    addChild(button, 1);
    qv::Size size = button->getContentSize();
    if (open) {
        qv::Label* number = qv::Label::createWithTTF(std::to_string(level), kFont, 24);
        number->enableOutline(qv::Color4B{60, 30, 90, 255}, 2);
        number->setPosition(size.width / 2, size.height / 2 + 2);
        button->addChild(number);
        button->addTouchEventListener([level](qv::Ref*, qv::TouchEventType phase) {
            if (phase != qv::TouchEventType::Began) return;
            SoundManager::getInstance()->playEffect("sounds/btn_click.ogg", false);
            play(level);
        });
    }
    int stars = data->getLevelStar(level);
    for (int i = 0; i < stars; ++i) {
        qv::Sprite* star = qv::Sprite::create("images/map_star.png");
        if (!star) break;
        star->setScale(kStarScale);
        star->setPosition(size.width / 2 + (i - 1) * 18.0f, -4 + (i == 1 ? -4.0f : 0.0f));
        button->addChild(star);
    }
}

void MapScene::addBackButton() {
    qv::Size visible = qv::Director::getInstance()->getVisibleSize();
    qv::Button* back =
        qv::Button::create("ui/common/btn_round_blue.png", "ui/common/btn_round_blue_pressed.png");
    if (!back) return;
    back->setName("btn_back");
    back->setScale(0.8f * height_fit::factor());
    back->setPosition(48, visible.height - 48 * height_fit::factor());
    if (qv::Sprite* icon = qv::Sprite::create("ui/common/icon_back.png")) {
        icon->setPosition(back->getContentSize().width / 2, back->getContentSize().height / 2 + 2);
        back->addChild(icon);
    }
    back->addTouchEventListener([](qv::Ref*, qv::TouchEventType phase) {
        if (phase != qv::TouchEventType::Began) return;
        SoundManager::getInstance()->playEffect("sounds/btn_click.ogg", false);
        backToMenu();
    });
    addChild(back, 2);
}
