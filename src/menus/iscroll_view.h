// The level map's scrolling view: the map's picture (MapLayer) in a view
// the size of the visible canvas, scrolling vertically, opened at the
// offset saved when a level was last tapped ("scrollview_posy"). A tap is
// told from a drag here: a touch that scrolled the map (moved 15 units up
// or down) opens nothing, nor does one that only stopped a gliding map;
// otherwise the level under the point where the finger lifted is looked
// for in its own section (the one section table), the offset is saved, and
// a level won before or the next one to win is reported to the delegate; a
// locked one does nothing. Sections the view does not show are hidden, so
// only the one or two on screen are drawn, and the map keeps as textures
// only the pictures of the sections near the view. Depends on the map's picture,
// the section table, the player data and the engine's scrolling container.
#pragma once

#include "menus/iscroll_view_delegate.h"
#include "menus/map_layer.h"
#include "menus/map_layer_delegate.h"
#include "platform/scene/scroll_view.h"

class iScrollView : public qv::ScrollView, public MapLayerDelegate, private qv::ScrollViewDelegate {
public:
    // A touch that moves this far up or down, at any time, is a drag.
    static constexpr float kDragUnits = 15;

    static iScrollView* create();
    using ScrollView::init;
    bool init() override;

    bool onTouchBegan(qv::Touch* touch, qv::Event* event) override;
    void onTouchEnded(qv::Touch* touch, qv::Event* event) override;

    void onMapLayerBackCopy() override {}

    // The level whose node holds this point of the map (the map's own
    // coordinates), searched in the point's section only; 0 for none.
    int levelAt(qv::Vec2 mapPoint) const;

    iScrollViewDelegate* delegate = nullptr;
    MapLayer* mapLayer = nullptr;
    qv::Vec2 touchStart;
    qv::Size visibleSize;

private:
    void scrollViewDidScroll(qv::ScrollView*) override { showSectionsInView(); }
    void showSectionsInView();
    void tapAt(qv::Vec2 point);

    bool stoppedAGlide_ = false;
};
