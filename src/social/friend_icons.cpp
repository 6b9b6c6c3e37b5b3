/*
 * Groups the session's friend table by level and puts one picture stack beside each matching level
 * node. The icons are children of the map but also held in friendIcons, which is how an update
 * finds them again.
 */
#include "social/friend_icons.h"

#include "platform/base/log.h"
#include "social/gamefacebook.h"
#include "social/user_icon_node.h"

std::map<int, std::vector<std::string>> picturesByLevel(const std::vector<GAMEFacebookUser>& table) {
    std::map<int, std::vector<std::string>> groups;
    // Scores 3, 5, 3 for users A, B, C give 3: A, C and 5: B.
    for (const GAMEFacebookUser& user : table) groups[user.score].push_back(user.pictureFile);
    return groups;
}

// Only adds icons, so a second call without clearing would lay new stacks over the old ones.
void FriendIcons::initFacebookUserIcon(const LevelNodes& levelNodes) {
    GAMEFaceBook* session = GAMEFaceBook::getInstance();
    if (!session->isLoggedIn()) return;
    std::vector<GAMEFacebookUser> table = session->getFriendTable();
    qv::log("total friends num = %d", static_cast<int>(table.size()));
    for (const auto& [level, pictures] : picturesByLevel(table)) {
        auto found = levelNodes.find(level);
        if (found == levelNodes.end() || !found->second || !found->second->getParent()) continue;
        qv::Node* levelNode = found->second;
        GAMESelectMapUserIconNode* icon = GAMESelectMapUserIconNode::create(pictures);
        icon->setName("friends_" + std::to_string(level));  // journeys find a level's stack by it
        icon->setScale(kIconScale);
        levelNode->getParent()->addChild(icon, kIconDepth);
        icon->setPosition(levelNode->getPositionX() + kOffsetX, levelNode->getPositionY());
        friendIcons.emplace_back(icon);
    }
}

void FriendIcons::updateFacebookUserIcon(const LevelNodes& levelNodes) {
    // Removal comes before the clear, which drops the only list of these icons. When the player
    // has logged out, the rebuild adds nothing and the map stays bare.
    for (const qv::RefPtr<qv::Node>& icon : friendIcons) icon->removeFromParent();
    friendIcons.clear();
    initFacebookUserIcon(levelNodes);
}
