/*
 * Drives a started board through touches and events and records what it reports. BoardEvents, set
 * as the board's delegate, turns each callback into a short line, and those lines also tell
 * whether the round has ended. PlayTest builds on the board fixture: startBoard connects the
 * delegate and starts the round, and swaps and boosters then each finish in settle, so a test
 * looks at the board only between moves. Moves are chosen by asking the board's own rules.
 */
#include "play_fixture.h"

#include <memory>

#include "board/board_picture.h"
#include "board/rules/swaps.h"
#include "platform/runtime/director.h"
#include "platform/runtime/event_dispatcher.h"
#include "services/user_data.h"

namespace {

std::string numbered(const char* what, int n) {
    return std::string(what) + " " + std::to_string(n);
}

}  // namespace

void BoardEvents::onBoardLayerGameOver(int score) {
    lines.push_back(numbered("lose", score));
}

void BoardEvents::onUpdateMoves() {
    // The callback carries no number, so the count is read from the board; -1 shows that no board
    // was set.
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
        // rfind with position 0 can match only at the start of the line, so this is a prefix test
        // and not a search.
        if (line.rfind(prefix, 0) == 0) found.push_back(line);
    }
    return found;
}

bool BoardEvents::ended() const {
    // The answer comes from the recorded lines, so a test that clears them also erases the end of
    // the round.
    return !only("win").empty() || !only("lose").empty();
}

void PlayTest::SetUp() {
    BoardTest::SetUp();
    auto audio = std::make_unique<qv::SilentAudioEngine>();
    // The pointer is taken before ownership moves to AudioEngine. It does not own the engine and
    // is valid only while that instance stays installed.
    audio_ = audio.get();
    qv::AudioEngine::setInstance(std::move(audio));
}

BoardLayer* PlayTest::startBoard(const LevelPicture& level, int number) {
    BoardLayer* board = makeBoard(level, number);
    if (!board) return nullptr;
    // Board and delegate are connected before start(), so that reports made while the round opens
    // are recorded too.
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
    // The end of the round is passed as a second way to stop, next to the board being at rest.
    EXPECT_TRUE(move_player::runUntilAtRest(*board, limit, [this] { return events.ended(); }))
        << "the board did not come to rest within " << limit << " s";
}

void PlayTest::useBooster(BoardLayer* board, int propId, int row, int col) {
    UserData* data = UserData::getInstance();
    data->updatePropInfo(propId, data->getOnePropInfo(propId) + 1);
    qv::EventDispatcher* dispatcher = qv::Director::getInstance()->getEventDispatcher();
    dispatcher->dispatchCustomEvent(BoardLayer::kUsePropEvent, propId);
    // The use event may already have chosen the wanted piece, and then no touch is sent. Otherwise
    // a touch on the piece has to move the target there before the booster is confirmed.
    if (board->itemTargetGem != board->safeGetCell(row, col, false)) {
        touchBegin(canvasPoint(board, row, col));
        touchEnd(canvasPoint(board, row, col));
    }
    EXPECT_EQ(board->itemTargetGem, board->safeGetCell(row, col, false)) << "the booster's target";
    dispatcher->dispatchCustomEvent(BoardLayer::kUsePropClickEvent, 1);
    settle(board);
}

std::optional<PlayTest::Drag> PlayTest::anyMove(const BoardLayer* board) {
    const board::Grid& grid = board->grid();
    board::SwapJudge judge(grid);
    // Offsets are {row, column}. Row 0 is at the bottom, so up is +1.
    const std::pair<DragDirection, std::pair<int, int>> sides[] = {
        {DRAG_LEFT, {0, -1}}, {DRAG_RIGHT, {0, 1}}, {DRAG_UP, {1, 0}}, {DRAG_DOWN, {-1, 0}}};
    for (const ShowHintData& move : board::possibleMoves(grid)) {
        if (move.moveIndex == ShowHintData::kPairMove) continue;
        int row = grid.rowOf(move.moveIndex), col = grid.colOf(move.moveIndex);
        for (const auto& [d, offset] : sides) {
            int r = row + offset.first, c = col + offset.second;
            // The window check comes first, so the judge is not asked about a neighbour outside
            // the shown rows and columns. The first side that makes a line wins, tried in the
            // order left, right, up, down.
            if (grid.inWindow(r, c) && judge.makesLine(move.moveIndex, grid.index(r, c)))
                return Drag{row, col, d};
        }
    }
    return std::nullopt;
}

bool PlayTest::playAnyMove(BoardLayer* board) {
    std::optional<Drag> move = anyMove(board);
    // Without a move nothing is dragged. A move that was found but not accepted by the board also
    // gives false.
    return move && swap(board, move->row, move->col, move->direction) == SwapOutcome::Accepted;
}

std::vector<std::string> markRows(const board::Grid& grid) {
    std::vector<std::string> rows;
    // showTopRow is one past the last shown row: with a bottom of 0 and a top of 3 the rows come
    // out as 2, 1, 0.
    for (int row = grid.showTopRow - 1; row >= grid.showBottomRow; --row) {
        std::string line;
        for (int col = 0; col < grid.columns; ++col) {
            const board::Piece* piece = grid.onBoard(row, col);
            if (!line.empty()) line += ' ';
            line += !piece ? '_' : piece->isMarked ? 'x' : '.';
        }
        rows.push_back(line);
    }
    return rows;
}

std::vector<std::string> PlayTest::picture(const BoardLayer* board) const {
    return board_picture::windowRows(board->grid());
}
