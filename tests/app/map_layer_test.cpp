// The picture of the level map as the player's progress draws it: locked,
// won and current levels, the stars, the sparkle on the node, the twelve
// sections one screen apart (the levels at their edges in the right one),
// the fit to tall and short screens, sections or nodes missing, and the
// friends' pictures.
#include "menus/map_layer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "map_fixture.h"
#include "menus/map_sections.h"
#include "platform/render/texture_cache.h"
#include "platform/scene/particle_system.h"
#include "platform/scene/sprite.h"

namespace {

// Builds the real map for a chosen progress, screen size or set of layouts, and checks the node
// tree that results. Progress, frame size and replaced files have to be set before build(), which
// opens a new map from them. The helpers then read a level's state from its node: its texture
// tells whether it is locked, and its children hold the stars and the sparkle.
class MapLayerTest : public MapTest {
protected:
    // Each call replaces the running scene, so tests copy what they need from an earlier layer
    // before calling it again.
    MapLayer* build() {
        openMap();
        return map()->scrollView->mapLayer;
    }
    // Uses find() so that asking for an absent level gives null and adds no entry to the table.
    static qv::Node* node(MapLayer* layer, int level) {
        auto found = layer->levelNodes.find(level);
        return found == layer->levelNodes.end() ? nullptr : found->second;
    }
    // Compares texture pointers, which works because the cache hands out one texture per picture
    // path. A null node or one that is not a sprite also gives false, so callers check separately
    // that the node exists.
    static bool locked(qv::Node* levelNode) {
        auto* sprite = dynamic_cast<qv::Sprite*>(levelNode);
        return sprite &&
               sprite->getTexture() == qv::TextureCache::getInstance()->addImage(MapLayer::kLockedPicture);
    }
    // Collects hidden stars as well; callers look at isVisible() themselves. The sort is needed
    // because the middle star has a higher z order and so does not come between the other two
    // among the children.
    static std::vector<qv::Sprite*> stars(qv::Node* levelNode) {
        std::vector<qv::Sprite*> found;
        for (qv::Node* child : levelNode->getChildren()) {
            auto* sprite = dynamic_cast<qv::Sprite*>(child);
            if (sprite &&
                sprite->getTexture() == qv::TextureCache::getInstance()->addImage(MapLayer::kStarPicture))
                found.push_back(sprite);
        }
        // Left to right (the children are in drawing order).
        std::sort(found.begin(), found.end(),
                  [](qv::Node* a, qv::Node* b) { return a->getPositionX() < b->getPositionX(); });
        return found;
    }
    // Looks for the emitter one level down, inside a batch node, and passes over a batch that is
    // empty. Null means the level has no sparkle.
    static qv::ParticleSystem* sparkle(qv::Node* levelNode) {
        for (qv::Node* child : levelNode->getChildren()) {
            if (dynamic_cast<qv::ParticleBatchNode*>(child) && !child->getChildren().empty())
                return dynamic_cast<qv::ParticleSystem*>(child->getChildren().front());
        }
        return nullptr;
    }
};

TEST_F(MapLayerTest, AFreshPlayerSeesLevelOneSparklingAndEveryOtherLevelLocked) {
    MapLayer* layer = build();
    ASSERT_EQ(layer->levelNodes.size(), 160u);
    qv::Node* first = node(layer, 1);
    qv::ParticleSystem* sparkles = sparkle(first);
    ASSERT_NE(sparkles, nullptr);
    EXPECT_EQ(sparkles->getPosition(), qv::Vec2(MapLayer::kSparkleX, MapLayer::kSparkleY));
    EXPECT_EQ(sparkles->getPositionType(), qv::ParticleSystem::PositionType::Local);
    // The file brings the emitter back from the far offset to the button's centre.
    qv::Vec2 emitter =
        sparkles->getPosition() + qv::Vec2(sparkles->getConfig().sourceX, sparkles->getConfig().sourceY);
    qv::Size button = first->getContentSize();
    EXPECT_NEAR(emitter.x, button.width / 2, 1);
    EXPECT_NEAR(emitter.y, button.height / 2, 1);
    EXPECT_FALSE(locked(first));
    EXPECT_TRUE(first->getChildByName("num_1")->isVisible());
    // Each locked level must lack all the marks of an open one: its number is hidden, and it has
    // neither stars nor a sparkle.
    for (int level = 2; level <= 160; ++level) {
        qv::Node* levelNode = node(layer, level);
        ASSERT_NE(levelNode, nullptr) << level;
        EXPECT_TRUE(locked(levelNode)) << level;
        EXPECT_FALSE(levelNode->getChildByName("num_" + std::to_string(level))->isVisible()) << level;
        EXPECT_TRUE(stars(levelNode).empty()) << level;
        EXPECT_EQ(sparkle(levelNode), nullptr) << level;
    }
}

TEST_F(MapLayerTest, AWonLevelShowsItsBestStarsAndTheNextOneSparkles) {
    struct Case {
        int stored;
        std::vector<bool> shown;
    };
    // A won level stored with 0 stars looks like one with 1: the middle star alone. The counts go
    // down, so each pass also shows that a lower count written over a higher one reaches the next
    // map.
    for (Case c : {Case{3, {true, true, true}}, Case{2, {true, true, false}}, Case{1, {false, true, false}},
                   Case{0, {false, true, false}}}) {
        wonUpTo(1, c.stored);
        MapLayer* layer = build();
        std::vector<qv::Sprite*> shown = stars(node(layer, 1));
        // All three star sprites exist whatever the count, the unearned ones merely hidden; the
        // assertion also protects the indexing below.
        ASSERT_EQ(shown.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(shown[i]->isVisible(), c.shown[i]) << c.stored << " stars, star " << i;
            EXPECT_FLOAT_EQ(shown[i]->getScale(), 0.39f);
        }
        EXPECT_EQ(shown[1]->getLocalZOrder(), 13);  // the middle star lies over the other two
        EXPECT_EQ(sparkle(node(layer, 1)), nullptr);
        EXPECT_NE(sparkle(node(layer, 2)), nullptr);
        EXPECT_FALSE(locked(node(layer, 2)));
        EXPECT_TRUE(locked(node(layer, 3)));
    }
}

TEST_F(MapLayerTest, SectionsStackOneScreenApartEachHoldingItsOwnLevels) {
    // At a width of 450 units these frames give heights of 800, 1000 and 600, so the stacking is
    // tried on a middling, a tall and a short screen.
    for (qv::Size screen : {qv::Size(720, 1280), qv::Size(1080, 2400), qv::Size(768, 1024)}) {
        qv::Director::getInstance()->setFrameSize(screen);
        // Read after the frame size is set, since the expected positions all follow from this
        // height.
        const float h = qv::Director::getInstance()->getVisibleSize().height;
        MapLayer* layer = build();
        for (int s = 1; s <= map_sections::kCount; ++s) {
            qv::Node* section = layer->getChildByTag(s);
            ASSERT_NE(section, nullptr);
            // Sections count from 1 and start at the bottom: on the 1000-unit screen section 3
            // begins at 2000.
            EXPECT_EQ(section->getPosition(), qv::Vec2(0, (s - 1) * h));
            for (int level = map_sections::section(s).first; level <= map_sections::section(s).last;
                 ++level) {
                qv::Node* levelNode = node(layer, level);
                ASSERT_NE(levelNode, nullptr) << level;
                EXPECT_EQ(levelNode->getParent(), section) << level;
                // Wholly inside its section, so a tap on it falls in the section it is tested in.
                qv::Rect box = levelNode->getBoundingBox();
                // The box is in the section's own coordinates, so its limits are 0 and h whichever
                // section it is.
                EXPECT_GE(box.minY(), 0) << level;
                EXPECT_LE(box.maxY(), h) << level;
            }
        }
        EXPECT_EQ(node(layer, 161), nullptr);
        EXPECT_EQ(
            layer->getContentSize(),
            qv::Size(450,
                     12 * h + qv::LayoutReader::createNode(MapLayer::kTopPiece)->getContentSize().height));
    }
}

TEST_F(MapLayerTest, OnATallScreenTheBackdropStretchesAndTheLevelsKeepTheirShapeOnItsPath) {
    qv::Node* shortSection = build()->getChildByTag(2);
    // Copied by value as the reference spot, because the next build() puts another map in place of
    // this one.
    qv::Vec2 spot = shortSection->getChildByName("level_20")->getPosition();
    qv::Director::getInstance()->setFrameSize(qv::Size(1080, 2400));  // 450 x 1000
    MapLayer* layer = build();
    qv::Node* section = layer->getChildByTag(2);
    qv::Node* backdrop = section->getChildByTag(MapLayer::kBackdropTag);
    EXPECT_FLOAT_EQ(backdrop->getScaleX(), 1);
    // The stretch is 1000 / 800 = 1.25, in height only; the width already fits.
    EXPECT_FLOAT_EQ(backdrop->getScaleY(), 1.25f);
    qv::Node* level = section->getChildByName("level_20");
    // Only y moves with the stretched backdrop: a level at height 400 goes to 500 with x
    // unchanged. Its scale is equal on both axes, so the button grows without being distorted.
    EXPECT_EQ(level->getPosition(), qv::Vec2(spot.x, spot.y * 1.25f));
    EXPECT_FLOAT_EQ(level->getScaleX(), 1.25f);
    EXPECT_FLOAT_EQ(level->getScaleY(), 1.25f);
    // Without this flag the test would pass even if no child had the top piece's z order.
    bool foundTop = false;
    for (qv::Node* child : layer->getChildren()) {
        if (child->getLocalZOrder() != MapLayer::kTopPieceZ) continue;
        foundTop = true;
        // Twelve sections of 1000 units lie below the top piece.
        EXPECT_EQ(child->getPosition(), qv::Vec2(0, 12000));
        EXPECT_FLOAT_EQ(child->getScaleX(), 1.25f);
        // Widened from its left edge, it still reaches across a tablet's screen.
        EXPECT_GE(child->getContentSize().width * 0.75f, 450);
    }
    EXPECT_TRUE(foundTop);
}

TEST_F(MapLayerTest, ALevelWhoseNodeIsMissingIsLeftOutAndABrokenSectionLeavesItsLevelsOut) {
    // This section keeps level 14 alone of its own levels and adds a stray level_5, which belongs
    // to section 1. Both replacements have to be in place before build() reads the layouts.
    replaceContent("ui/map_2.json", R"({"root": {"name": "map_2", "size": [450, 800], "children": [
        {"type": "sprite", "name": "bg", "picture": "images/map_bg_2.jpg", "tag": 2, "anchor": [0, 0]},
        {"type": "sprite", "name": "level_14", "picture": "images/select_checkpoint1.png", "position": [100, 100],
         "children": [{"type": "text", "name": "num_14", "text": "14", "font": "fonts/Comfortaa-Bold.ttf"}]},
        {"type": "sprite", "name": "level_5", "picture": "images/select_checkpoint1.png", "position": [300, 300]}]}})");
    replaceContent("ui/map_3.json", "{ not a layout");
    MapLayer* layer = build();
    EXPECT_NE(node(layer, 14), nullptr);
    for (int level : {15, 27, 28, 40}) EXPECT_EQ(node(layer, level), nullptr) << level;
    EXPECT_EQ(node(layer, 5)->getParent(),
              layer->getChildByTag(1));  // a node of another section is not its level
    EXPECT_EQ(layer->getChildByTag(3), nullptr);
    // A level further up is still there, so an unreadable section does not stop the building of
    // those after it.
    EXPECT_NE(node(layer, 41), nullptr);
    EXPECT_TRUE(logged("ui/map_3"));
}

TEST_F(MapLayerTest, FriendsPicturesStandBesideTheLevelsTheyReachedAndFollowTheFriendTable) {
    GAMEFaceBook* social = GAMEFaceBook::getInstance();
    // The login is asked for, answered by the fake agent and given one frame before the friend
    // table is filled.
    social->login(nullptr);
    agent->answerLogin(0, "ok");
    advance(1.0 / 60);
    social->updateUsers(R"({"data":[{"score":3,"user":{"id":"1","name":"A"}},
                                    {"score":3,"user":{"id":"2","name":"B"}},
                                    {"score":14,"user":{"id":"3","name":"C"}}]})");
    // Built after the table is filled, so the first check is of icons made with the map, and the
    // later update of icons changed while it is open.
    MapLayer* layer = build();
    // The level an icon stands beside: its node shares the icon's parent, 35 units to the icon's left.
    auto besideLevel = [&](qv::Node* icon) {
        // Positions are local to a section, so the parent must match too: levels in two sections
        // may have the same coordinates. The 0 returned when nothing matches is no level and fails
        // the comparison.
        for (const auto& [level, levelNode] : layer->levelNodes) {
            if (levelNode->getParent() == icon->getParent() &&
                icon->getPosition() == levelNode->getPosition() + qv::Vec2(35, 0))
                return level;
        }
        return 0;
    };
    std::vector<int> levels;
    for (const auto& icon : layer->friendIcons().icons()) levels.push_back(besideLevel(icon.get()));
    // Sorted so that the check does not depend on the order of the icons. Three friends give two
    // of them, as the two at level 3 share one.
    std::sort(levels.begin(), levels.end());
    EXPECT_EQ(levels, (std::vector<int>{3, 14}));
    // The new table replaces the old one whole: the icons at 3 and 14 must go, leaving a single
    // one at 40.
    social->updateUsers(R"({"data":[{"score":40,"user":{"id":"1","name":"A"}}]})");
    advance(1.0 / 60);  // the session's tick sends the event
    ASSERT_EQ(layer->friendIcons().icons().size(), 1u);
    EXPECT_EQ(besideLevel(layer->friendIcons().icons().front().get()), 40);
}

}  // namespace
