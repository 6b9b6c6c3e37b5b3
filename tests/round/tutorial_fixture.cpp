/*
 * Puts a level's board and its tutorial on the scene, runs them until the board takes moves,
 * clears them away again, and turns the guide's references into cells and swaps. Each
 * startTutorial needs an endRound before the next, since both work on the same board, guide and
 * recorders.
 */
#include "tutorial_fixture.h"

#include "platform/base/ref.h"

BoardLayer* TutorialTest::startTutorial(int level) {
    board = BoardLayer::createLayer(level);
    if (!board) return nullptr;
    scene()->addChild(board, 1);
    // Both recorders are wired before start(), so reports made while the board starts are kept
    // too.
    events.board = guideCalls.board = board;
    board->delegate = &events;
    guide = GuideLayer::create(board, level);
    if (guide) {
        guide->delegate = &guideCalls;
        scene()->addChild(guide.get(), 99);
    }
    board->start();
    if (guide) board->setIsGuideShow(true);
    settle(board);
    return board;
}

void TutorialTest::endRound() {
    if (guide) guide->removeFromParent();
    guide.reset();
    if (board) board->removeFromParent();
    board = nullptr;
    events = BoardEvents{};
    guideCalls = GuideCalls{};
    qv::AutoreleasePool::current().drain();
}

GemCellEx* TutorialTest::cellAt(const std::string& reference) const {
    std::optional<qv::GuideCell> at = qv::guideCellReference(reference);
    return at ? board->safeGetCell(at->row, at->col, true) : nullptr;
}

// Rows count upwards, so going from row 1 to row 0 gives DRAG_DOWN. A difference in rows decides
// before one in columns.
RandomSwap TutorialTest::fingerSwap(const qv::GuideFinger& finger) {
    qv::GuideCell from = qv::guideCellReference(finger.position).value_or(qv::GuideCell{});
    qv::GuideCell to = qv::guideCellReference(finger.endposition).value_or(qv::GuideCell{});
    DragDirection d = to.row > from.row   ? DRAG_UP
                      : to.row < from.row ? DRAG_DOWN
                      : to.col > from.col ? DRAG_RIGHT
                                          : DRAG_LEFT;
    return {from.row, from.col, d};
}
