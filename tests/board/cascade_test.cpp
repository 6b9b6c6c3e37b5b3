// The removal wave and the fall: what goes, what falls where, what enters
// at the spawn points, placeholders, and the move's bookkeeping.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "play_fixture.h"

namespace {

using ::testing::ElementsAre;

class CascadeTest : public PlayTest {};

TEST_F(CascadeTest, Smoke) {
    BoardLayer* board = startBoard({{"b g b g", "g b g b", "r g r b"}, {{"moves", 5}}});
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(swap(board, 0, 1, DRAG_UP), SwapOutcome::Accepted);
    for (auto& l : picture(board)) std::printf("%s\n", l.c_str());
    for (auto& l : events.lines) std::printf("%s\n", l.c_str());
}

}  // namespace
namespace {
TEST_F(CascadeTest, Debug) {
    BoardLayer* board = startBoard({{"b g b g", "g b g b", "r g r b"}, {{"moves", 5}}});
    std::printf("start %d enable %d busy %d\n", board->isGameStart, board->enableExchange(), board->isBusy);
    for (auto* c : board->getChildren()) std::printf("child tag %d\n", c->getTag());
    touchBegin(canvasPoint(board, 0, 1));
    std::printf("selected %p\n", (void*)board->selectedGem);
}
}  // namespace
