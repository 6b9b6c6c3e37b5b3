#include "menus/map_layer.h"

#include <string>

#include "menus/map_sections.h"
#include "platform/io/layout_reader.h"
#include "platform/runtime/director.h"
#include "platform/scene/particle_system.h"
#include "platform/scene/sprite.h"
#include "services/user_data.h"
#include "social/gamefacebook.h"
#include "ui/height_fit.h"

namespace {
constexpr float kStarScale = 0.39f;
// The three stars across the foot of a level's button, in its own space, with their drawing depth.
struct StarPlace {
    float x, y;
    int z;
};
constexpr StarPlace kStarPlaces[3] = {{13.28f, 18.38f, 12}, {31.03f, 14.96f, 13}, {49, 17.09f, 12}};
constexpr int kSparkleCapacity = 500;

std::string numbered(const char* prefix, int n) {
    return prefix + std::to_string(n);
}

// "ui/map_1.csb" ... "ui/map_12.csb".
std::string sectionLayout(int s) {
    return numbered("ui/map_", s) + ".csb";
}

void addStars(qv::Node* levelNode, int stars) {
    for (int i = 0; i < 3; ++i) {
        qv::Sprite* star = qv::Sprite::create(MapLayer::kStarPicture);
        if (!star) return;  // the cache said what is missing
        star->setScale(kStarScale);
        star->setPosition(kStarPlaces[i].x, kStarPlaces[i].y);
        // Three show all; two the first and second; one (or none stored) the middle one alone.
        star->setVisible(stars >= 3 || (stars == 2 && i < 2) || (stars < 2 && i == 1));
        levelNode->addChild(star, kStarPlaces[i].z);
    }
}

void addSparkle(qv::Node* levelNode) {
    qv::ParticleSystem* sparkle = qv::ParticleSystem::create(MapLayer::kSparkle);
    if (!sparkle) return;
    // Kept in the node's own space: the sparkles scroll with the map instead of trailing behind it.
    sparkle->setPositionType(qv::ParticleSystem::PositionType::Local);
    sparkle->setPosition(MapLayer::kSparkleX, MapLayer::kSparkleY);
    qv::ParticleBatchNode* batch =
        qv::ParticleBatchNode::createWithTexture(sparkle->getTexture(), kSparkleCapacity);
    batch->addChild(sparkle);
    levelNode->addChild(batch, MapLayer::kSparkleZ);
}

void lockLevel(int level, qv::Node* levelNode) {
    if (auto* button = dynamic_cast<qv::Sprite*>(levelNode)) button->setTexture(MapLayer::kLockedPicture);
    if (qv::Node* number = levelNode->findByName(numbered("num_", level))) number->setVisible(false);
}
}  // namespace

MapLayer* MapLayer::create() {
    return qv::createAutoreleased<MapLayer>();
}

std::vector<std::string> MapLayer::pictures() {
    std::vector<std::string> all{kStarPicture, kLockedPicture};
    auto add = [&all](const std::string& layout) {
        for (std::string& picture : qv::LayoutReader::picturesOf(layout)) all.push_back(std::move(picture));
    };
    for (int s = 1; s <= map_sections::kCount; ++s) add(sectionLayout(s));
    add(kTopPiece);
    return all;
}

bool MapLayer::init() {
    if (!Layer::init()) return false;
    visibleSize = qv::Director::getInstance()->getVisibleSize();
    for (int s = 1; s <= map_sections::kCount; ++s) addSection(s);
    float topHeight = addTopPiece();
    setContentSize(qv::Size(visibleSize.width, map_sections::kCount * visibleSize.height + topHeight));
    auto* listener = qv::EventListenerCustom::create(GAMEFaceBook::kUserInfoEvent,
                                                     [this](qv::EventCustom*) { updateFacebookUserIcon(); });
    qv::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    userInfoListener = listener;  // goes with the layer
    initFacebookUserIcon();
    return true;
}

void MapLayer::addSection(int s) {
    qv::Node* section = qv::LayoutReader::createNode(sectionLayout(s));
    if (!section) return;  // the reader said why; its levels are left out
    section->setAnchorPoint(qv::Vec2(0, 0));
    section->setPosition(0, (s - 1) * visibleSize.height);
    addChild(section, 0, s);
    const map_sections::Section& levels = map_sections::section(s);
    for (int level = levels.first; level <= levels.last; ++level) {
        qv::Node* node = section->findByName(numbered("level_", level));
        if (!node) continue;
        levelNodes[level] = node;
        dressLevel(level, node);
    }
    fitSection(section);
}

void MapLayer::dressLevel(int level, qv::Node* node) {
    UserData* data = UserData::getInstance();
    if (data->getLevelIsOpen(level)) {
        addStars(node, data->getLevelStar(level));
    } else if (level == data->getNextLevel()) {
        addSparkle(node);
    } else {
        lockLevel(level, node);
    }
}

void MapLayer::fitSection(qv::Node* section) const {
    const float f = height_fit::factor();
    for (qv::Node* child : section->getChildren()) {
        if (child->getTag() != kBackdropTag) {
            height_fit::fitNode(child);
            continue;
        }
        child->setPositionY(child->getPositionY() * f);
        child->setScaleY(f);
    }
}

float MapLayer::addTopPiece() {
    qv::Node* top = qv::LayoutReader::createNode(kTopPiece);
    if (!top) return 0;
    top->setPosition(0, map_sections::kCount * visibleSize.height);
    top->setScaleX(top->getScaleX() * height_fit::factor());
    addChild(top, kTopPieceZ);
    return top->getContentSize().height;
}

void MapLayer::initFacebookUserIcon() {
    friendIcons_.initFacebookUserIcon(levelNodes);
}

void MapLayer::updateFacebookUserIcon() {
    friendIcons_.updateFacebookUserIcon(levelNodes);
}
