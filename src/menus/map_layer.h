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
// each "event_update_facebook_userinfo".
// A section's backdrop and scenery are many megabytes on a dense screen, so
// they are textures only while the view is near: each section, and the top
// piece, is a band of the map whose pictures are loaded off the frame loop
// once the middle of the view comes within a view height of it (the band in
// view and those beside it), and let go once the middle is more than one and
// a half away (the gap spares a player who scrolls to and fro over an edge
// from loading the same pictures again and again). A band comes on screen
// when the middle is half a height from it, so its pictures are asked for
// half a view of scrolling ahead. The level buttons, stars and locked button
// are small and shared: they stay. Depends on the section table, the band
// pictures, the player data, the friend icons and the engine.
#pragma once

#include <string>
#include <vector>

#include "menus/map_band_pictures.h"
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

    // How far from the middle of the view, in view heights, a band's pictures are loaded, and let go.
    static constexpr float kLoadWithin = 1, kReleaseBeyond = 1.5f;

    static MapLayer* create();
    // The picture files the map shows first, opened at the stored scroll offset: the stars, the
    // locked button, and the pictures of the bands near the view there (with the level buttons).
    static std::vector<std::string> pictures();
    bool init() override;

    // Loads the pictures of the bands near a view whose bottom edge is this high on the map, and lets
    // go of those of the bands far from it.
    void keepPicturesNear(float viewBottom);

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
    struct Band {
        float bottom, top;
        MapBandPictures pictures;
    };

    void addSection(int s);
    void dressLevel(int level, qv::Node* node);
    void fitSection(qv::Node* section) const;
    // The top piece's unscaled height (0 when it cannot be loaded).
    float addTopPiece();

    FriendIcons friendIcons_;
    std::vector<Band> bands_;
};
