// What a cell tells its owner: touches and drags on it, selection, a new
// special picture to show, the end of a touch, a star that finished its
// path. Every operation does nothing unless the owner overrides it.
#pragma once

#include "board/board_types.h"

class GemCellEx;

class GemCellExDelegate {
public:
    virtual void onTouchDown(GemCellEx*) {}
    virtual void onTouchDrag(GemCellEx*, DragDirection) {}
    virtual void onGemSelected(GemCellEx*) {}
    virtual void onGemUnselected(GemCellEx*) {}
    virtual void onGemExplosiveModifier(GemCellEx*) {}
    virtual void onGemRowRemoveModifier(GemCellEx*) {}
    virtual void onGemColumnRemoveModifier(GemCellEx*) {}
    virtual void onGemHypercubeModifier(GemCellEx*) {}
    virtual void onGemTouchEnded() {}
    virtual void onCollectStars(GemCellEx*) {}
    virtual ~GemCellExDelegate() = default;
};
