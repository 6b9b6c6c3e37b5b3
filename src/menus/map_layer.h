// The picture of the level map: twelve section layouts ("ui/map_1.csb" to
// "ui/map_12.csb") stacked one visible canvas height apart, and the top
// piece "ui/map_13.csb" above them. Each level is its section's node
// "level_<n>" (showing its number in "num_<n>"): a level won shows its best
// stars, the next level to win sparkles, and a level beyond is locked (its
// button greyed and its number hidden). Each section's backdrop (tag 2) is
// stretched to the screen's height; everything else in it keeps its shape
// and is fitted by the height-fit rule, so the levels stay on the path the
// backdrop paints. A section that cannot be loaded, or lacks a level's
// node, leaves those levels out. While the player is logged in, the
// friends' pictures stand beside the levels they have reached, rebuilt on
// each "event_update_facebook_userinfo". Depends on the section table, the
// player data, the friend icons and the engine.
#pragma once

#include <string>
#include <vector>

#include "menus/map_layer_delegate.h"
#include "platform/scene/scene.h"
#include "social/friend_icons.h"

namespace qv {
class EventListenerCustom;
}

class MapLayer : public qv::Layer {
public:
    // A section's child of this tag is its backdrop: stretched vertically, never widened.
    static constexpr int kBackdropTag = 2;
    static constexpr int kTopPieceZ = 1;
    static constexpr const char* kTopPiece = "ui/map_13.csb";
    static constexpr const char* kLockedPicture = "images/select_checkpoint2.png";
    static constexpr const char* kStarPicture = "images/map_star.png";
    static constexpr const char* kSparkle = "other/play_effect_particle_star.plist";
    // Where the sparkle's system sits in the level's node; its file puts the emitter back on the node.
    static constexpr float kSparkleX = -60, kSparkleY = -360;
    static constexpr int kSparkleZ = 10;

    static MapLayer* create();
    // The picture files of the sections, the top piece, the stars and the locked button.
    static std::vector<std::string> pictures();
    bool init() override;

    // The friends' pictures beside the levels: built once, rebuilt on each change of the friend table.
    void initFacebookUserIcon();
    void updateFacebookUserIcon();

    // A level's node, by its number; levels left out of the map have none.
    FriendIcons::LevelNodes levelNodes;
    qv::Size visibleSize;
    MapLayerDelegate* delegate = nullptr;
    qv::EventListenerCustom* userInfoListener = nullptr;

    const FriendIcons& friendIcons() const { return friendIcons_; }

private:
    void addSection(int s);
    void dressLevel(int level, qv::Node* node);
    void fitSection(qv::Node* section) const;
    // The top piece's unscaled height (0 when it cannot be loaded).
    float addTopPiece();

    FriendIcons friendIcons_;
};
