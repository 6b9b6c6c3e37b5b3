// What the map's scrolling view tells the map scene: the player tapped a
// level they may play (won before, or the next one). Every operation does
// nothing unless the scene overrides it.
#pragma once

class iScrollViewDelegate {
public:
    virtual void oniScrollViewItemClick(int /*level*/) {}
    virtual ~iScrollViewDelegate() = default;
};
