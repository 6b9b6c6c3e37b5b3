/*
 * Reads the steps of the play command from their text and carries them out on a board. parseStep
 * settles what the text alone can decide: its shape, the number ranges and the direction.
 * outsideBoard and notShown then hold the cell against a real board; the play command asks the
 * first before the round starts and the second just before each step. playStep makes neither check
 * itself. It works through the move player's touches and, for boosters, through the board's events
 * and the user's stored counts.
 */
#include "play_steps.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "board/board_layer.h"
#include "board/move_player.h"
#include "platform/runtime/director.h"
#include "services/user_data.h"
#include "tool_support.h"

namespace qvtool {
namespace {

// Keeps rows and columns well inside the range of int, so the casts in readCell lose nothing.
// Negative or far too large cells still pass here and are turned down by outsideBoard.
constexpr long long kFarthest = 1'000'000;
constexpr double kLongestWait = 300;

// Empty parts are kept, so the number of parts is one more than the number of separators:
// "3,,left" gives three parts, the second empty, and an empty text gives one empty part.
std::vector<std::string> split(const std::string& text, char by) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(by, from)) != std::string::npos; from = at + 1)
        parts.push_back(text.substr(from, at - from));
    parts.push_back(text.substr(from));
    return parts;
}

bool readCell(const std::string& rowText, const std::string& colText, PlayStep& step) {
    std::optional<long long> row = parseWholeNumber(rowText), col = parseWholeNumber(colText);
    if (!row || !col || *row < -kFarthest || *row > kFarthest || *col < -kFarthest || *col > kFarthest)
        return false;
    step.row = static_cast<int>(*row);
    step.col = static_cast<int>(*col);
    return true;
}

std::optional<double> readSeconds(const std::string& text) {
    char* end = nullptr;
    double seconds = std::strtod(text.c_str(), &end);
    // The range test is written as a negated "inside", so that "nan", which strtod accepts, fails
    // it too. *end catches trailing characters as in "1.5s"; an empty text needs its own test,
    // because there end already points at the terminator.
    if (text.empty() || *end != '\0' || !(seconds >= 0 && seconds <= kLongestWait)) return std::nullopt;
    return seconds;
}

// Indexed by PlayStep::Kind, so the order must follow the enum, as must the names in option().
const char* kForms[] = {"ROW,COL,DIR[,SECONDS] (for example 3,4,left)",
                        "ROW,COL[,DIR],SECONDS (for example 3,4,1.5)", "ROW,COL[,DIR] (for example 3,4)",
                        "ID[@ROW,COL] (for example 1002@3,4)"};

bool readBooster(const std::string& text, PlayStep& step) {
    std::size_t at = text.find('@');
    // Without an '@' the position is npos and substr takes the whole text, so "1002" and
    // "1002@3,4" go through the same number check.
    std::optional<long long> id = parseWholeNumber(text.substr(0, at));
    if (!id || *id < 1001 || *id > 1004) return false;
    step.boosterId = static_cast<int>(*id);
    // When this is false, outsideBoard and notShown have nothing to object to and playStep touches
    // no piece.
    step.hasCell = at != std::string::npos;
    if (!step.hasCell) return true;
    std::vector<std::string> cell = split(text.substr(at + 1), ',');
    return cell.size() == 2 && readCell(cell[0], cell[1], step);
}

// The touch path: press, drag towards the step's direction when it has one.
void touch(BoardLayer& board, const PlayStep& step, const std::function<void(move_player::Finger&)>& then) {
    // The finger lives until `then` has returned, so what the callback does happens during the
    // touch.
    move_player::Finger finger(board, step.row, step.col);
    if (step.direction != DRAG_NONE) finger.drag(step.direction);
    then(finger);
}

}  // namespace

std::string PlayStep::option() const {
    static const char* kNames[] = {"--swap", "--hold", "--cancel", "--booster"};
    return kNames[kind];
}

std::optional<PlayStep> parseStep(PlayStep::Kind kind, const std::string& text, std::string& why) {
    PlayStep step;
    step.kind = kind;
    step.text = text;
    std::vector<std::string> parts = split(text, ',');
    bool sound = false;
    switch (kind) {
        case PlayStep::kSwap:
            sound = (parts.size() == 3 || parts.size() == 4) && readCell(parts[0], parts[1], step);
            if (sound && parts.size() == 4) sound = (step.seconds = readSeconds(parts[3])).has_value();
            break;
        case PlayStep::kHold:
            // The seconds are the last part, whether or not a direction stands before them:
            // parts[2] in "3,4,1.5" and parts[3] in "3,4,left,1.5".
            sound = (parts.size() == 3 || parts.size() == 4) && readCell(parts[0], parts[1], step) &&
                    (step.seconds = readSeconds(parts.back())).has_value();
            break;
        case PlayStep::kCancel:
            sound = (parts.size() == 2 || parts.size() == 3) && readCell(parts[0], parts[1], step);
            break;
        case PlayStep::kBooster:
            // A booster leaves the function from this case either way, because its text has no
            // direction and the part counts below do not apply to it.
            sound = readBooster(text, step);
            if (!sound)
                why = "--booster " + text + ": name a booster of the round, 1001 to 1004, as " + kForms[kind];
            if (!sound) return std::nullopt;
            return step;
    }
    if (!sound) {
        why = step.option() + " \"" + text + "\" is not " + kForms[kind];
        return std::nullopt;
    }
    // A swap must have a direction, a hold has one only with four parts and a cancel only with
    // three. Then it is parts[2]; in a hold of three parts that place holds the seconds.
    bool directed = kind == PlayStep::kSwap || parts.size() == (kind == PlayStep::kHold ? 4u : 3u);
    if (directed) {
        std::optional<DragDirection> direction = move_player::directionFromName(parts[2]);
        if (!direction) {
            why = step.option() + " " + text + ": the direction must be left, right, up or down";
            return std::nullopt;
        }
        step.direction = *direction;
    }
    return step;
}

std::string outsideBoard(const BoardLayer& board, const PlayStep& step) {
    if (!step.hasCell || board.cellInBoard(step.row, step.col)) return "";
    char text[200];
    // snprintf cuts the message at 199 characters, so a very long step text cannot overrun the
    // buffer.
    std::snprintf(text, sizeof text, "%s %s: row %d, column %d is outside the board (%d rows, %d columns)",
                  step.option().c_str(), step.text.c_str(), step.row, step.col, board.rows, board.columns);
    return text;
}

std::string notShown(const BoardLayer& board, const PlayStep& step) {
    if (!step.hasCell || board.cellInCurShowBoard(step.row, step.col)) return "";
    char text[200];
    // showTopRow is one past the last row shown: with showBottomRow 2 and showTopRow 11 the
    // message says rows 2 to 10.
    std::snprintf(text, sizeof text, "%s %s: row %d is not shown (rows %d to %d are)", step.option().c_str(),
                  step.text.c_str(), step.row, board.showBottomRow, board.showTopRow - 1);
    return text;
}

bool playStep(BoardLayer& board, const PlayStep& step) {
    switch (step.kind) {
        case PlayStep::kSwap:
            return move_player::dragCell(board, step.row, step.col, step.direction) ==
                   move_player::SwapOutcome::Accepted;
        case PlayStep::kHold: {
            bool moved = false;
            touch(board, step, [&](move_player::Finger&) {
                // Read right after the press and drag, before time runs, so that it speaks of this
                // touch and not of what the board does during the hold.
                moved = board.isCountMove;
                // parseStep refuses a hold without seconds; a step built in another way must set
                // them before it gets here.
                move_player::runFor(*step.seconds);
            });
            return moved;
        }
        case PlayStep::kCancel: {
            bool moved = false;
            touch(board, step, [&](move_player::Finger& finger) {
                // Has to come before cancel(), which may change the board's state.
                moved = board.isCountMove;
                finger.cancel();
            });
            return moved;
        }
        case PlayStep::kBooster: {
            qv::EventDispatcher* events = qv::Director::getInstance()->getEventDispatcher();
            // The events return nothing, so a drop in the stored count is what tells that the
            // booster was used.
            int before = UserData::getInstance()->getOnePropInfo(step.boosterId);
            // The order matters: the booster is chosen first and may pick a piece itself, then a
            // touch moves the choice to the wanted cell, and the confirming event comes last.
            events->dispatchCustomEvent(BoardLayer::kUsePropEvent, step.boosterId);
            // A touch on the piece already chosen would put the choice back.
            if (step.hasCell && board.itemTargetGem != board.safeGetCell(step.row, step.col, false))
                move_player::Finger(board, step.row, step.col).lift();
            events->dispatchCustomEvent(BoardLayer::kUsePropClickEvent, 1);
            return UserData::getInstance()->getOnePropInfo(step.boosterId) < before;
        }
    }
    return false;
}

}  // namespace qvtool
