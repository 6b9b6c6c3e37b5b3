#include "menus/map_layer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "menus/map_sections.h"
#include "platform/io/layout_reader.h"
#include "platform/render/texture_cache.h"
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

// How far, in view heights `h`, the middle of the view is from the band from `bottom` to `top` (0 inside).
float distance(float middle, float bottom, float top, float h) {
    return std::max({bottom - middle, middle - top, 0.0f}) / h;
}

// The top piece's unscaled height, read from its layout without its pictures (0 when it cannot be read).
float topPieceHeight() {
    std::vector<qv::PendingPicture> unused;
    qv::Node* top = qv::LayoutReader::createNodeWithoutPictures(MapLayer::kTopPiece, unused);
    return top ? top->getContentSize().height : 0;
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
    const float h = qv::Director::getInstance()->getVisibleSize().height;
    const float topHeight = topPieceHeight();
    const float sectionsHeight = map_sections::kCount * h;
    // The view's middle where the map opens: at the stored offset, held within the map as the view holds it
    // (a broken one opens the map at its start).
    float offset = UserData::getInstance()->getScrollViewPosY();
    if (!std::isfinite(offset)) offset = 0;
    const float middle =
        std::clamp(-offset + h / 2, h / 2, std::max(h / 2, sectionsHeight + topHeight - h / 2));
    auto addNear = [&](const std::string& layout, float bottom, float top) {
        if (distance(middle, bottom, top, h) > kLoadWithin) return;
        for (std::string& picture : qv::LayoutReader::picturesOf(layout)) {
            if (std::find(all.begin(), all.end(), picture) == all.end()) all.push_back(std::move(picture));
        }
    };
    for (int s = 1; s <= map_sections::kCount; ++s) addNear(sectionLayout(s), (s - 1) * h, s * h);
    addNear(kTopPiece, sectionsHeight, sectionsHeight + topHeight);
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
    std::vector<qv::PendingPicture> pending;
    qv::Node* section = qv::LayoutReader::createNodeWithoutPictures(sectionLayout(s), pending);
    if (!section) return;  // the reader said why; its levels are left out
    const float bottom = (s - 1) * visibleSize.height;
    section->setAnchorPoint(qv::Vec2(0, 0));
    section->setPosition(0, bottom);
    addChild(section, 0, s);
    const map_sections::Section& levels = map_sections::section(s);
    std::vector<std::pair<int, qv::Node*>> found;
    for (int level = levels.first; level <= levels.last; ++level) {
        qv::Node* node = section->findByName(numbered("level_", level));
        if (!node) continue;
        levelNodes[level] = node;
        found.emplace_back(level, node);
    }
    // The level buttons show theirs at once: one small picture every section shares, decoded ahead.
    auto scenery = std::stable_partition(pending.begin(), pending.end(), [&](const qv::PendingPicture& p) {
        return std::any_of(found.begin(), found.end(),
                           [&](const auto& level) { return level.second == p.sprite; });
    });
    for (auto button = pending.begin(); button != scenery; ++button)
        button->sprite->setTexture(qv::TextureCache::getInstance()->addImage(button->picture));
    pending.erase(pending.begin(), scenery);
    for (auto [level, node] : found) dressLevel(level, node);
    fitSection(section);
    bands_.push_back({bottom, bottom + visibleSize.height, MapBandPictures(pending)});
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
    std::vector<qv::PendingPicture> pending;
    qv::Node* top = qv::LayoutReader::createNodeWithoutPictures(kTopPiece, pending);
    if (!top) return 0;
    const float bottom = map_sections::kCount * visibleSize.height, height = top->getContentSize().height;
    top->setPosition(0, bottom);
    top->setScaleX(top->getScaleX() * height_fit::factor());
    addChild(top, kTopPieceZ);
    bands_.push_back({bottom, bottom + height, MapBandPictures(pending)});
    return height;
}

void MapLayer::keepPicturesNear(float viewBottom) {
    const float h = visibleSize.height, middle = viewBottom + h / 2;
    for (Band& band : bands_) {
        float away = distance(middle, band.bottom, band.top, h);
        if (away <= kLoadWithin) {
            band.pictures.show();
        } else if (away > kReleaseBeyond) {
            band.pictures.release();
        }
    }
}

void MapLayer::initFacebookUserIcon() {
    friendIcons_.initFacebookUserIcon(levelNodes);
}

void MapLayer::updateFacebookUserIcon() {
    friendIcons_.updateFacebookUserIcon(levelNodes);
}
