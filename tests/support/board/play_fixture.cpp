#include "play_fixture.h"

#include <memory>

#include "board/board_picture.h"

namespace {

std::string numbered(const char* what, int n) {
    return std::string(what) + " " + std::to_string(n);
}

}  // namespace

void BoardEvents::onBoardLayerGameOver(int score) {
    lines.push_back(numbered("lose", score));
}

void BoardEvents::onUpdateMoves() {
    lines.push_back(numbered("moves", board ? board->movesLeft : -1));
}

void BoardEvents::onUpdateScores(int score) {
    lines.push_back(numbered("score", score));
}

void BoardEvents::onBoardLayerGameWin(int score, int stars) {
    lines.push_back(numbered("win", score) + " " + std::to_string(stars));
}

void BoardEvents::onCreateComboEffect(int n) {
    lines.push_back(numbered("combo", n));
}

void BoardEvents::onCellMoveToCollectPoint(qv::Vec2, COL_ITEMS_TYPE kind, qv::Sprite*) {
    lines.push_back(numbered("collect", kind));
}

void BoardEvents::onAdd5Moves(qv::Vec2) {
    lines.push_back("add5");
}

std::vector<std::string> BoardEvents::only(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const std::string& line : lines) {
        if (line.rfind(prefix, 0) == 0) found.push_back(line);
    }
    return found;
}

bool BoardEvents::ended() const {
    return !only("win").empty() || !only("lose").empty();
}

void PlayTest::SetUp() {
    BoardTest::SetUp();
    auto audio = std::make_unique<qv::SilentAudioEngine>();
    audio_ = audio.get();
    qv::AudioEngine::setInstance(std::move(audio));
}

BoardLayer* PlayTest::startBoard(const LevelPicture& level, int number) {
    BoardLayer* board = makeBoard(level, number);
    if (!board) return nullptr;
    events.board = board;
    board->delegate = &events;
    board->start();
    settle(board);  // the round begins after the opening pan
    return board;
}

SwapOutcome PlayTest::swap(BoardLayer* board, int row, int col, DragDirection d) {
    SwapOutcome outcome = move_player::dragCell(*board, row, col, d);
    settle(board);
    return outcome;
}

void PlayTest::settle(BoardLayer* board, double limit) {
    EXPECT_TRUE(move_player::runUntilAtRest(*board, limit, [this] { return events.ended(); }))
        << "the board did not come to rest within " << limit << " s";
}

std::vector<std::string> PlayTest::picture(const BoardLayer* board) const {
    std::vector<std::vector<std::string>> grid = board_picture::boardTokens(*board);
    std::vector<std::string> rows;
    for (int row = board->showTopRow - 1; row >= board->showBottomRow; --row) {
        std::string line;
        for (const std::string& token : grid[board->rows - 1 - row])
            line += (line.empty() ? "" : " ") + token;
        rows.push_back(line);
    }
    return rows;
}
