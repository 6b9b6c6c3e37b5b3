/*
 * Tests the stacked friend pictures drawn beside a map level, and the code that places one stack
 * per level. The icon fixture empties the texture cache, writes solid PNG files and waits for
 * decoding to replace the default picture, so a sprite still on the default texture has not
 * received its file. The map fixture builds on this with three level nodes under one parent; its
 * tests feed the session a scores reply and have the icons built from the resulting friends.
 * Grouping by score is checked on a plain table, without a session or textures.
 */
#include "social/user_icon_node.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/render/texture_cache.h"
#include "platform/resource_fixtures.h"
#include "platform/scene/scene.h"
#include "social/friend_icons.h"
#include "social_fixture.h"

namespace social_test {
namespace {

class UserIconNodeTest : public SocialTest {
protected:
    void SetUp() override {
        SocialTest::SetUp();
        // Textures are found by file path, so one left under a path that is used again would make
        // a wait for decoding succeed at once.
        qv::TextureCache::getInstance()->removeAllTextures();
    }
    std::string picture(const std::string& name, qv::Color4B colour) {
        std::string path = dataDir() + name;
        qv::test::writeSolidPng(path, 8, 8, colour);
        return path;
    }
    static qv::Texture2D* defaultTexture() {
        // The tests compare texture pointers, which relies on the cache returning the same texture
        // for the same path.
        return qv::TextureCache::getInstance()->addImage(GAMESelectMapUserIconNode::kDefaultPicture);
    }
    // The pictures (the sprites above their frames), in the order of the files.
    static std::vector<qv::Sprite*> pictures(qv::Node* icon) {
        std::vector<qv::Sprite*> found;
        // Pictures sit at odd z orders and frames at even ones. Inserting at the front reverses
        // the child list, so children listed from back to front (5, 7, 9) come out in file order
        // (9, 7, 5).
        for (qv::Node* child : icon->getChildren()) {
            if (child->getLocalZOrder() % 2 == 1)
                found.insert(found.begin(), static_cast<qv::Sprite*>(child));
        }
        return found;
    }
    // Lets the decoding threads finish and hand their textures over.
    void settle(qv::Node* icon) {
        auto decoded = [&] {
            for (qv::Sprite* p : pictures(icon))
                if (p->getTexture() == defaultTexture()) return false;
            return true;
        };
        // The wait is bounded: a picture that stays on the default texture uses up the limit, and
        // the caller's own checks then report it.
        waitUntil(decoded, 2);
    }
};

TEST_F(UserIconNodeTest, FourFriendsOnOneLevelShowThreeStackedPictures) {
    std::vector<std::string> files = {picture("a", {255, 0, 0, 255}), picture("b", {0, 255, 0, 255}),
                                      picture("c", {0, 0, 255, 255}), picture("d", {9, 9, 9, 255})};
    qv::RefPtr<GAMESelectMapUserIconNode> icon = GAMESelectMapUserIconNode::create(files);
    ASSERT_TRUE(icon);
    ASSERT_EQ(icon->getChildrenCount(), 6u);  // three pictures, three frames
    settle(icon.get());
    auto shown = pictures(icon.get());
    ASSERT_EQ(shown.size(), 3u);
    float frameHeight = qv::TextureCache::getInstance()
                            ->addImage(GAMESelectMapUserIconNode::kFramePicture)
                            ->getContentSize()
                            .height;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(i);
        qv::Sprite* p = shown[i];
        // The n here counts the files given, not the pictures shown: four files give 9, 7 and 5,
        // although the fourth has no sprite.
        EXPECT_EQ(p->getLocalZOrder(), 9 - 2 * static_cast<int>(i));  // 2n + 1 for n = 4, later ones behind
        EXPECT_FLOAT_EQ(p->getPositionY(), frameHeight * 0.5f + 5 * static_cast<float>(i));
        EXPECT_FLOAT_EQ(p->getContentSize().width * p->getScaleX(), 50);
        EXPECT_FLOAT_EQ(p->getContentSize().height * p->getScaleY(), 48);
        EXPECT_NE(p->getTexture(), defaultTexture());
        // The first byte tells the files apart: 255 for red, 0 for green and blue, 9 for the grey
        // fourth. Grey in any slot would therefore fail.
        uint8_t red = p->getTexture()->pixels()[0];
        EXPECT_EQ(red, i == 0 ? 255 : 0);
    }
    for (qv::Node* frame : icon->getChildren()) {
        if (frame->getLocalZOrder() % 2 == 1) continue;
        EXPECT_FLOAT_EQ(frame->getContentSize().width * frame->getScaleX(), 58);
        EXPECT_FLOAT_EQ(frame->getContentSize().height * frame->getScaleY(), 75);
    }
}

TEST_F(UserIconNodeTest, AMissingOrUndecodablePictureShowsTheDefault) {
    std::string broken = dataDir() + "FBpic9";
    std::ofstream(broken) << "not a picture";
    // Three ways to have no picture: an empty name, a path with no file behind it, and a file that
    // is not an image.
    std::vector<std::string> files = {"", dataDir() + "FBpic404", broken};
    qv::RefPtr<GAMESelectMapUserIconNode> icon = GAMESelectMapUserIconNode::create(files);
    // The default also shows before decoding, so checking at once would prove nothing. The
    // condition is never true, which makes the wait run its full length.
    waitUntil([] { return false; }, 0.3);  // time for a decoder to (wrongly) answer
    for (qv::Sprite* p : pictures(icon.get())) EXPECT_EQ(p->getTexture(), defaultTexture());
}

TEST_F(UserIconNodeTest, AnIconRemovedBeforeItsPictureIsDecodedIsLetGo) {
    // The baseline is taken with the cache just emptied, so the textures loaded from here on must
    // be released again before the counts can match.
    std::size_t before = qv::Ref::liveCount();
    std::string file = picture("a", {255, 0, 0, 255});
    GAMESelectMapUserIconNode::create({file});
    qv::AutoreleasePool::current().drain();  // nothing holds the icon now but the decoder's answer
    auto* cache = qv::TextureCache::getInstance();
    // The texture appearing in the cache shows that the decoder has finished with the file;
    // counting earlier could catch the icon still held.
    ASSERT_TRUE(waitUntil([&] { return cache->getTextureForKey(file) != nullptr; }, 2));
    cache->removeAllTextures();
    qv::AutoreleasePool::current().drain();
    EXPECT_EQ(qv::Ref::liveCount(), before);
}

class FriendIconsTest : public UserIconNodeTest {
protected:
    void SetUp() override {
        UserIconNodeTest::SetUp();
        map = qv::Node::create();
        // Level 4 is left out and each position follows from its level, so level 3 stands at (300,
        // 120).
        for (int level : {2, 3, 5}) {
            qv::Node* node = qv::Node::create();
            node->setPosition(100.0f * level, 40.0f * level);
            map->addChild(node);
            levelNodes[level] = node;
        }
    }
    qv::RefPtr<qv::Node> map;
    FriendIcons::LevelNodes levelNodes;
    FriendIcons icons;
};

TEST_F(FriendIconsTest, OneIconPerLevelWithFriendsBesideItsLevel) {
    agent->loggedIn = true;
    // Level 3 gets friends 1, 3 and 5, level 5 gets friend 2, and level 7 gets friend 4.
    session()->updateUsers(scoresReply({{"1", 3}, {"2", 5}, {"3", 3}, {"4", 7}, {"5", 3}}));
    icons.initFacebookUserIcon(levelNodes);
    EXPECT_TRUE(logged("total friends num = 5"));
    ASSERT_EQ(icons.icons().size(), 2u);  // level 7 has no node on the map
    qv::Node* atThree = icons.icons()[0].get();
    EXPECT_EQ(atThree->getParent(), map.get());
    EXPECT_EQ(atThree->getLocalZOrder(), 99);
    EXPECT_FLOAT_EQ(atThree->getScale(), 0.6f);
    // The level stands at x = 300, and the icon goes 35 to its right at the same height.
    EXPECT_EQ(atThree->getPosition(), qv::Vec2(335, 120));
    EXPECT_EQ(atThree->getChildrenCount(), 6u);
    EXPECT_EQ(icons.icons()[1]->getChildrenCount(), 2u);

    session()->updateUsers(scoresReply({{"1", 2}}));
    icons.updateFacebookUserIcon(levelNodes);
    ASSERT_EQ(icons.icons().size(), 1u);
    EXPECT_EQ(icons.icons()[0]->getPosition(), qv::Vec2(235, 80));
    EXPECT_EQ(map->getChildrenCount(), 3u + 1u);  // the old icons are gone
}

TEST_F(FriendIconsTest, NoIconsWhileLoggedOut) {
    // Level 3 has a node on the map, so the missing login is what keeps the list empty here.
    session()->updateUsers(scoresReply({{"1", 3}}));
    icons.initFacebookUserIcon(levelNodes);
    EXPECT_TRUE(icons.icons().empty());
}

TEST(PicturesByLevelTest, GroupsTheTableByScoreInTableOrder) {
    std::vector<GAMEFacebookUser> table(4);
    const char* files[] = {"a", "b", "c", "d"};
    int scores[] = {3, 1, 3, 3};
    for (int i = 0; i < 4; ++i) table[i].pictureFile = files[i], table[i].score = scores[i];
    auto groups = picturesByLevel(table);
    EXPECT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[3], (std::vector<std::string>{"a", "c", "d"}));
    EXPECT_EQ(groups[1], std::vector<std::string>{"b"});
}

}  // namespace
}  // namespace social_test
