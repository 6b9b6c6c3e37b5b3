// What a round played by qvtool tells the game scene and which sounds it
// plays, kept in the order they happen, and the report made of it: the JSON
// object of `qvtool play --json` and the readable text of its plain output.
// Depends on the board and the engine's silent audio player.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "board/board_layer_delegate.h"
#include "play_steps.h"

class BoardLayer;

namespace qvtool {

// One delegate call or one sound: {"event": name, numbers..., "file": file}.
struct PlayEvent {
    std::string name;
    std::vector<std::pair<std::string, int>> numbers;
    std::string file;  // sounds only
};

class PlayRecorder : public BoardLayerDelegate {
public:
    // Sounds are recorded from now on, until the recorder goes.
    PlayRecorder();
    ~PlayRecorder() override;
    PlayRecorder(const PlayRecorder&) = delete;
    PlayRecorder& operator=(const PlayRecorder&) = delete;

    // Becomes the board's delegate.
    void watch(BoardLayer* board);
    // Forgets the events so far (the round's result stays).
    void clear() { events_.clear(); }
    const std::vector<PlayEvent>& events() const { return events_; }
    void sound(const std::string& file) { events_.push_back({"sound", {}, file}); }
    bool ended() const { return result_ != "playing"; }
    // "playing", "won" or "lost".
    const std::string& result() const { return result_; }

    void onBoardLayerGameOver(int score) override;
    void onUpdateMoves() override;
    void onUpdateScores(int score) override;
    void onBoardLayerGameWin(int score, int stars) override;
    void onCreateComboEffect(int n) override;
    void onCellMoveToCollectPoint(qv::Vec2 point, COL_ITEMS_TYPE kind, qv::Sprite* sprite) override;
    void onAdd5Moves(qv::Vec2 point) override;

private:
    void add(std::string name, std::vector<std::pair<std::string, int>> numbers = {});

    BoardLayer* board_ = nullptr;
    std::vector<PlayEvent> events_;
    std::string result_ = "playing";
};

// The board before the first move and after each one.
class PlayReport {
public:
    explicit PlayReport(const BoardLayer& board);
    void addStep(const PlayStep& step, bool accepted, const PlayRecorder& recorder);
    std::string json(const PlayRecorder& recorder) const;
    std::string text(const PlayRecorder& recorder) const;

private:
    struct Move {
        PlayStep step;
        bool accepted;
        std::vector<PlayEvent> events;
        int score, movesLeft;
        std::string goalsJson, goalsText, boardJson, boardGrid;
    };
    const BoardLayer& board_;
    std::string initialJson_, initialText_;
    std::vector<Move> moves_;
};

}  // namespace qvtool
