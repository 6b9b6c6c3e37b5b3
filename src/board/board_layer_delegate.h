// What the board tells the game scene: the round lost or won, moves and
// score changed, a move's combo count, goal items collected, five moves
// added. Every operation does nothing unless the scene overrides it.
#pragma once

#include <vector>

#include "board/board_types.h"
#include "platform/base/geometry.h"

namespace qv {
class Sprite;
}

class BoardLayerDelegate {
public:
    virtual void onBoardLayerGameOver(int /*score*/) {}
    // The board never calls this; the scene calls its own when a goal flight lands.
    virtual void onUpdateCollectItemsNum(std::vector<CollectItem> /*items*/) {}
    virtual void onUpdateMoves() {}
    virtual void onUpdateScores(int /*score*/) {}
    virtual void onBoardLayerGameWin(int /*score*/, int /*stars*/) {}
    // n waves in the move just resolved; 1000 once when the end-of-round bonus starts.
    virtual void onCreateComboEffect(int /*n*/) {}
    // `point` in window coordinates; `sprite` is the sea-animal picture or null.
    virtual void onCellMoveToCollectPoint(qv::Vec2 /*point*/, COL_ITEMS_TYPE /*kind*/,
                                          qv::Sprite* /*sprite*/) {}
    virtual void onAdd5Moves(qv::Vec2 /*point*/) {}
    virtual ~BoardLayerDelegate() = default;
};
