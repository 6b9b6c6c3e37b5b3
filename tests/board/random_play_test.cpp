// Random play: thousands of random legal swaps on random boards (holes,
// specials, both "move_type"s, four to six colours), each made with real
// touches and run until the board is at rest. After every move the board
// must be whole: every slot of the window holds exactly one cell, at its own
// position and drawn there, no line of three is left, every cell on the map
// is in the board's arrays and the other way round, the move cost one move,
// and the score never went down. When a board goes, every object it made
// goes with it.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "platform/base/clock.h"
#include "platform/base/ref.h"
#include "platform/io/bitmap_font.h"
#include "platform/io/tiled_map.h"
#include "platform/render/texture_cache.h"
#include "play_fixture.h"

namespace {

constexpr int kBoards = 60;
constexpr int kMovesPerBoard = 80;

struct Swap {
    int row, col;
    DragDirection direction;
};

LevelPicture randomLevel(std::mt19937& rng) {
    auto chance = [&](int percent) { return static_cast<int>(rng() % 100) < percent; };
    int columns = 5 + static_cast<int>(rng() % 5), rows = 5 + static_cast<int>(rng() % 5);
    LevelPicture level;
    for (int r = 0; r < rows; ++r) {
        std::string line;
        for (int c = 0; c < columns; ++c) {
            if (chance(6)) {
                line.append("# ");
            } else if (chance(4)) {
                line.push_back("rogbyp"[rng() % 6]);
                line.push_back("=|*"[rng() % 3]);
                line.push_back(' ');
            } else {
                line.append(". ");
            }
        }
        level.rows.push_back(line);
    }
    level.properties = {{"moves", 10000},
                        {"color_num", 4 + static_cast<int>(rng() % 3)},
                        {"move_type", static_cast<int>(rng() % 2)}};
    return level;
}

bool swappable(const GemCellEx* cell) {
    return cell && cell->specilElement == ELE_NORMAL && cell->canSwap && !cell->isLock;
}

bool isSpecial(const GemCellEx* cell) {
    return cell->modifier != MODIFIER_NONE;
}

bool isColourBombPair(const GemCellEx* a, const GemCellEx* b) {
    return (a->modifier == MODIFIER_HYPERCUBE && BoardLayer::isColorGem(b)) ||
           (b->modifier == MODIFIER_HYPERCUBE && BoardLayer::isColorGem(a));
}

// Every swap the board would accept, each way round.
std::vector<Swap> legalSwaps(BoardLayer* board) {
    std::vector<Swap> swaps;
    for (int row = board->showBottomRow; row < board->showTopRow; ++row) {
        for (int col = 0; col < board->columns; ++col) {
            GemCellEx* a = board->safeGetCell(row, col, false);
            for (auto [dRow, dCol, there, back] :
                 {std::tuple(0, 1, DRAG_RIGHT, DRAG_LEFT), std::tuple(1, 0, DRAG_UP, DRAG_DOWN)}) {
                GemCellEx* b = board->safeGetCell(row + dRow, col + dCol, false);
                if (!swappable(a) || !swappable(b)) continue;
                bool stands = isColourBombPair(a, b) || (isSpecial(a) && isSpecial(b)) ||
                              board->findCombosIfSwitchGem(a, b);
                if (!stands) continue;
                swaps.push_back({row, col, there});
                swaps.push_back({row + dRow, col + dCol, back});
            }
        }
    }
    return swaps;
}

class RandomPlayTest : public PlayTest {
protected:
    // The board is whole; `what` names the move for the failure message.
    void expectWhole(BoardLayer* board, const std::string& what) {
        std::set<const GemCellEx*> inSlots;
        for (int row = board->showBottomRow; row < board->showTopRow; ++row) {
            for (int col = 0; col < board->columns; ++col) {
                const GemCellEx* cell = board->safeGetCell(row, col, false);
                ASSERT_NE(cell, nullptr) << what << ": slot " << row << "," << col << " is empty";
                EXPECT_TRUE(cell->row == row && cell->col == col)
                    << what << ": the cell in slot " << row << "," << col << " thinks it is at " << cell->row
                    << "," << cell->col;
                EXPECT_EQ(cell->getPosition(), BoardLayer::getGemPosition(row, col))
                    << what << " " << row << col;
                EXPECT_FLOAT_EQ(cell->getScale(), cell->cellScale) << what;
                EXPECT_TRUE(inSlots.insert(cell).second) << what << ": a cell in two slots";
            }
        }
        EXPECT_FALSE(board->findCombo()) << what << ": a line was left on the board";
        std::size_t onMap = 0;
        for (const qv::Node* child : board->tiledMap->getChildren()) {
            const auto* cell = dynamic_cast<const GemCellEx*>(child);
            if (!cell) continue;
            ++onMap;
            EXPECT_TRUE(inSlots.count(cell)) << what << ": a cell on the map is in no slot";
        }
        EXPECT_EQ(onMap, inSlots.size()) << what;
        EXPECT_FALSE(board->isBusy) << what;
        EXPECT_EQ(board->comboCount, 0) << what;
    }

    // Pictures and fonts the caches keep for later boards are not the board's own.
    static std::size_t liveRefs() {
        qv::AutoreleasePool::current().drain();
        qv::BitmapFont::removeAllFonts();
        qv::TextureCache::getInstance()->removeUnusedTextures();
        return qv::Ref::liveCount();
    }
};

TEST_F(RandomPlayTest, ThousandsOfSwapsKeepTheBoardWhole) {
    std::mt19937 rng(20260611);
    // A first board fills the caches (atlas, pictures) that outlive boards.
    startBoard(randomLevel(rng), 1000)->removeFromParent();
    int played = 0;
    for (int b = 0; b < kBoards; ++b) {
        qv::Clock::freezeAt(1'800'000'000 + b);
        std::size_t before = liveRefs();
        LevelPicture level = randomLevel(rng);
        BoardLayer* board = startBoard(level, b + 1);
        ASSERT_NE(board, nullptr);
        settle(board);
        for (int move = 0; move < kMovesPerBoard; ++move) {
            std::vector<Swap> swaps = legalSwaps(board);
            if (swaps.empty()) break;
            Swap s = swaps[rng() % swaps.size()];
            std::string what = "board ";
            what.append(std::to_string(b)).append(" move ").append(std::to_string(move));
            int dRow = s.direction == DRAG_UP ? 1 : s.direction == DRAG_DOWN ? -1 : 0;
            int dCol = s.direction == DRAG_RIGHT ? 1 : s.direction == DRAG_LEFT ? -1 : 0;
            bool colourBomb = isColourBombPair(board->safeGetCell(s.row, s.col, false),
                                               board->safeGetCell(s.row + dRow, s.col + dCol, false));
            int score = board->score, moves = board->movesLeft;
            ASSERT_EQ(move_player::dragCell(*board, s.row, s.col, s.direction), SwapOutcome::Accepted)
                << what;
            ASSERT_TRUE(move_player::runUntilAtRest(*board, 120)) << what << ": no rest";
            ++played;
            expectWhole(board, what);
            if (HasFailure()) return;
            EXPECT_GE(board->score, score) << what;
            if (!colourBomb) {
                EXPECT_EQ(board->movesLeft, moves - 1) << what;
            }
        }
        board->removeFromParent();
        EXPECT_EQ(liveRefs(), before) << "board " << b << " left objects behind";
    }
    EXPECT_GE(played, 3000);
    // Many moves ran cascades of more than one wave.
    EXPECT_GT(events.only("score").size(), played * 1.2);
}

}  // namespace
