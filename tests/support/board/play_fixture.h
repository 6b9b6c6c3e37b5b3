// Boards in play: a started board whose reports to the game scene are kept
// as short lines, the sounds it played, and swaps made through real touches
// with virtual time run until the board is at rest again.
//
//   BoardLayer* board = startBoard({{"r g r", "b r b"}, {{"moves", 5}}});
//   EXPECT_EQ(swap(board, 0, 1, DRAG_UP), SwapOutcome::Accepted);
//   EXPECT_THAT(events.lines, Contains("moves 4"));
//   EXPECT_EQ(picture(board)[1], "b , b");
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "board/move_player.h"
#include "board_fixture.h"
#include "platform/audio/silent_audio.h"

using move_player::SwapOutcome;

// The window of a grid, top row first: "x" for a marked piece, "." for any other, "_" for an empty slot.
std::vector<std::string> markRows(const board::Grid& grid);

// The delegate's calls in order: "moves N" (the moves left), "score N",
// "combo N", "collect KIND", "win SCORE STARS", "lose SCORE", "add5".
struct BoardEvents : BoardLayerDelegate {
    void onBoardLayerGameOver(int score) override;
    void onUpdateMoves() override;
    void onUpdateScores(int score) override;
    void onBoardLayerGameWin(int score, int stars) override;
    void onCreateComboEffect(int n) override;
    void onCellMoveToCollectPoint(qv::Vec2, COL_ITEMS_TYPE kind, qv::Sprite*) override;
    void onAdd5Moves(qv::Vec2) override;
    // The lines that begin with `prefix`.
    std::vector<std::string> only(const std::string& prefix) const;
    bool ended() const;

    BoardLayer* board = nullptr;
    std::vector<std::string> lines;
};

class PlayTest : public BoardTest {
protected:
    void SetUp() override;

    // Builds the board, makes `events` its delegate, starts the round and runs time until it has begun.
    BoardLayer* startBoard(const LevelPicture& picture, int level = 1);
    // Drags the cell at (row, col) towards `d` and runs time until the board is at rest (or the round ended).
    SwapOutcome swap(BoardLayer* board, int row, int col, DragDirection d);
    // Runs time until the board is at rest; fails the test after `limit` seconds.
    void settle(BoardLayer* board, double limit = 60);
    // Uses the round's booster `propId` (1001 to 1004) on the piece at (row, col)
    // as the display and the game scene do (one more is owned first), then
    // runs time until the board is at rest: the outward way to set off a
    // removal at one piece (1001 takes it as a line-up would, 1002 blasts
    // round it, 1003 sweeps its column and a row).
    void useBooster(BoardLayer* board, int propId, int row, int col);
    // The first move the rules find that lines pieces up (not a pair), as a drag; none when there is none.
    struct Drag {
        int row, col;
        DragDirection direction;
    };
    static std::optional<Drag> anyMove(const BoardLayer* board);
    // Plays that move, to rest; false when there is none.
    bool playAnyMove(BoardLayer* board);
    // The shown rows, top first, in the fixture's tokens ("," a placeholder, "_" an empty slot).
    std::vector<std::string> picture(const BoardLayer* board) const;
    std::vector<std::string> effectsPlayed() const { return audio_->effectsPlayed(); }

    BoardEvents events;

private:
    qv::SilentAudioEngine* audio_ = nullptr;
};
