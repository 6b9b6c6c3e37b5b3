// What the obstacle and goal tests share: a move run up to its first
// removal wave, the effect layouts showing on the board, and the sounds
// played so far by name.
#pragma once

#include <algorithm>
#include <string>

#include "platform/io/tiled_map.h"
#include "platform/runtime/director.h"
#include "platform/runtime/event_dispatcher.h"
#include "play_fixture.h"
#include "services/user_data.h"

class ObstacleTest : public PlayTest {
protected:
    // Drags (row, col) towards `d` and runs time until the move's first removal wave is booked.
    void firstWave(BoardLayer* board, int row, int col, DragDirection d) {
        ASSERT_EQ(move_player::dragCell(*board, row, col, d), SwapOutcome::Accepted);
        ASSERT_TRUE(runUntil([&] { return board->comboCount >= 1; }, 2));
    }
    // Effect layouts of that name showing in the level map (or on the board layer itself).
    static int showing(const qv::Node* parent, const std::string& layout) {
        const auto& children = parent->getChildren();
        return static_cast<int>(std::count_if(children.begin(), children.end(),
                                              [&](const qv::Node* n) { return n->getName() == layout; }));
    }
    int played(const std::string& sound) const {
        std::vector<std::string> sounds = effectsPlayed();
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), sound));
    }
    // Uses the hammer (booster 1001) on the piece at (row, col) as the display
    // does (one more is owned first); its wave has not run yet.
    void hammer(BoardLayer* board, int row, int col) {
        UserData::getInstance()->updatePropInfo(1001, UserData::getInstance()->getOnePropInfo(1001) + 1);
        qv::EventDispatcher* dispatcher = qv::Director::getInstance()->getEventDispatcher();
        dispatcher->dispatchCustomEvent(BoardLayer::kUsePropEvent, 1001);
        if (board->itemTargetGem != board->safeGetCell(row, col, false)) tap(canvasPoint(board, row, col));
        dispatcher->dispatchCustomEvent(BoardLayer::kUsePropClickEvent, 1);
    }
    static GemCellEx* at(const BoardLayer* board, int row, int col) {
        return board->safeGetCell(row, col, true);
    }
};
