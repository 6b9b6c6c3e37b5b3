// The friends' pictures on the level map: one stack of pictures
// (GAMESelectMapUserIconNode) beside each level that the player or a friend
// has reached, built from the social session's friend table while the
// player is logged in. The map keeps one FriendIcons, hands it its level
// nodes (level number to node), calls initFacebookUserIcon() once built and
// updateFacebookUserIcon() on each "event_update_facebook_userinfo".
// Frame-loop thread.
#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/base/ref.h"
#include "platform/scene/node.h"
#include "social/gamefacebook_user.h"

class FriendIcons {
public:
    static constexpr float kIconScale = 0.6f;
    static constexpr int kIconDepth = 99;
    static constexpr float kOffsetX = 35;

    using LevelNodes = std::unordered_map<int, qv::Node*>;

    // Adds an icon (named "friends_<level>") beside each level node that has
    // users, in the level node's parent; levels without a node are skipped.
    void initFacebookUserIcon(const LevelNodes& levelNodes);
    // Removes the icons and builds them again.
    void updateFacebookUserIcon(const LevelNodes& levelNodes);

    const std::vector<qv::RefPtr<qv::Node>>& icons() const { return friendIcons; }

private:
    std::vector<qv::RefPtr<qv::Node>> friendIcons;
};

// The users' picture files by level (their score), each list in table order.
std::map<int, std::vector<std::string>> picturesByLevel(const std::vector<GAMEFacebookUser>& table);
