/*
 * Turns a played round into an ordered list of events and then into a report. While a recorder
 * lives, the engine's audio player hands it the file name of each effect, and after watch() the
 * board's delegate calls land in the same list, so sounds and calls keep their true order. The
 * play command clears the list before each step, and addStep copies what has gathered since, with
 * the board's state at that moment. The two report writers print these copies but read the final
 * score and moves from the live board, which must still exist then.
 */
#include "play_recorder.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <memory>

#include "board/board_layer.h"
#include "board/move_player.h"
#include "board_report.h"
#include "platform/audio/silent_audio.h"

namespace qvtool {
namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

// Plays nothing, like the silent player, and tells the recorder of each effect.
class RecordingAudio : public qv::SilentAudioEngine {
public:
    // Keeps only a reference, so the recorder must outlive this player.
    explicit RecordingAudio(PlayRecorder& recorder) : recorder_(recorder) {}
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override {
        recorder_.sound(file);
        return SilentAudioEngine::playEffect(file, loop, pitch, pan, gain);
    }

private:
    PlayRecorder& recorder_;
};

// A JSON text without the line end the board reports close with.
std::string trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

// Splices text that is already JSON into the output, unquoted. The type only tells the writer what
// kind of value comes, so the caller has to pass one whole, well-formed value.
void raw(Writer& w, const std::string& json, rapidjson::Type type) {
    w.RawValue(json.c_str(), json.size(), type);
}

// The numbers become members of the event object itself, not of a nested one: a score update to
// 120 is written as {"event":"onUpdateScores","score":120}.
void writeEvents(Writer& w, const std::vector<PlayEvent>& events) {
    w.StartArray();
    for (const PlayEvent& e : events) {
        w.StartObject();
        w.Key("event");
        w.String(e.name.c_str());
        for (const auto& [key, value] : e.numbers) {
            w.Key(key.c_str());
            w.Int(value);
        }
        if (!e.file.empty()) {
            w.Key("file");
            w.String(e.file.c_str());
        }
        w.EndObject();
    }
    w.EndArray();
}

// One indented line per event, for example "  onBoardLayerGameWin score 900 stars 2".
std::string eventText(const PlayEvent& e) {
    std::string line = "  " + e.name;
    for (const auto& [key, value] : e.numbers) line += " " + key + " " + std::to_string(value);
    if (!e.file.empty()) line += " " + e.file;
    return line + "\n";
}

}  // namespace

PlayRecorder::PlayRecorder() {
    qv::AudioEngine::setInstance(std::make_unique<RecordingAudio>(*this));
}

// Puts a plain silent player in place, since the recording one would go on calling a recorder that
// no longer exists.
PlayRecorder::~PlayRecorder() {
    qv::AudioEngine::setInstance(std::make_unique<qv::SilentAudioEngine>());
}

void PlayRecorder::watch(BoardLayer* board) {
    board_ = board;
    board->delegate = this;
}

// The file stays empty here, which is how both writers tell a delegate call from a sound.
void PlayRecorder::add(std::string name, std::vector<std::pair<std::string, int>> numbers) {
    events_.push_back({std::move(name), std::move(numbers), {}});
}

void PlayRecorder::onBoardLayerGameOver(int score) {
    // Any value but "playing" makes ended() true, and the play command's wait for rest stops on
    // that. clear() leaves it alone, so the outcome survives into the final lines.
    result_ = "lost";
    add("onBoardLayerGameOver", {{"score", score}});
}

void PlayRecorder::onUpdateMoves() {
    // The call brings no number, so the count is read from the board, or is 0 as long as watch()
    // has not been given one.
    add("onUpdateMoves", {{"movesLeft", board_ ? board_->movesLeft : 0}});
}

void PlayRecorder::onUpdateScores(int score) {
    add("onUpdateScores", {{"score", score}});
}

void PlayRecorder::onBoardLayerGameWin(int score, int stars) {
    result_ = "won";
    add("onBoardLayerGameWin", {{"score", score}, {"stars", stars}});
}

void PlayRecorder::onCreateComboEffect(int n) {
    add("onCreateComboEffect", {{"combo", n}});
}

void PlayRecorder::onCellMoveToCollectPoint(qv::Vec2, COL_ITEMS_TYPE kind, qv::Sprite*) {
    // Only the kind is kept, as the integer behind its enum; the position and the sprite are
    // dropped.
    add("onCellMoveToCollectPoint", {{"kind", kind}});
}

void PlayRecorder::onAdd5Moves(qv::Vec2) {
    add("onAdd5Moves");
}

// The starting board is turned into text at once, because board_ is a live reference and shows
// later states as the round goes on.
PlayReport::PlayReport(const BoardLayer& board)
    : board_(board), initialJson_(trimmed(boardJson(board))), initialText_(boardText(board)) {}

// Call it after the step has played and before the recorder is cleared for the next one: the
// events and the board are copied as they stand now.
void PlayReport::addStep(const PlayStep& step, bool accepted, const PlayRecorder& recorder) {
    moves_.push_back({step, accepted, recorder.events(), board_.score, board_.movesLeft, goalsJson(board_),
                      goalsText(board_), trimmed(boardJson(board_)), boardGrid(board_)});
}

std::string PlayReport::json(const PlayRecorder& recorder) const {
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    w.StartObject();
    w.Key("initial");
    raw(w, initialJson_, rapidjson::kObjectType);
    w.Key("moves");
    w.StartArray();
    for (const Move& m : moves_) {
        w.StartObject();
        // A swap is written as an array of row, column and direction name, without its optional
        // wait. The other kinds differ in shape, so they are given as typed, for example "--hold
        // 3,4,1.5".
        if (m.step.kind == PlayStep::kSwap) {
            w.Key("swap");
            w.StartArray();
            w.Int(m.step.row);
            w.Int(m.step.col);
            w.String(move_player::directionName(m.step.direction));
            w.EndArray();
        } else {
            w.Key("step");
            w.String((m.step.option() + " " + m.step.text).c_str());
        }
        w.Key("accepted");
        w.Bool(m.accepted);
        w.Key("events");
        writeEvents(w, m.events);
        w.Key("score");
        w.Int(m.score);
        w.Key("movesLeft");
        w.Int(m.movesLeft);
        w.Key("goals");
        raw(w, m.goalsJson, rapidjson::kArrayType);
        w.Key("board");
        raw(w, m.boardJson, rapidjson::kObjectType);
        w.EndObject();
    }
    w.EndArray();
    w.Key("final");
    w.StartObject();
    w.Key("score");
    w.Int(board_.score);
    w.Key("movesLeft");
    w.Int(board_.movesLeft);
    w.Key("result");
    w.String(recorder.result().c_str());
    w.EndObject();
    w.EndObject();
    return std::string(buffer.GetString()) + "\n";
}

std::string PlayReport::text(const PlayRecorder& recorder) const {
    std::string out = initialText_;
    for (std::size_t i = 0; i < moves_.size(); ++i) {
        const Move& m = moves_[i];
        std::string what = m.step.kind == PlayStep::kSwap
                               ? std::to_string(m.step.row) + "," + std::to_string(m.step.col) + " " +
                                     move_player::directionName(m.step.direction)
                               : m.step.option() + " " + m.step.text;
        // Counted from 1, like the step numbers in the play command's error messages.
        out += "\nmove " + std::to_string(i + 1) + ": " + what +
               (m.accepted ? ", accepted\n" : ", not accepted\n");
        for (const PlayEvent& e : m.events) out += eventText(e);
        out += "score " + std::to_string(m.score) + ", " + std::to_string(m.movesLeft) +
               " moves left, goals: " + m.goalsText + "\n" + m.boardGrid;
    }
    out += "\nfinal: score " + std::to_string(board_.score) + ", " + std::to_string(board_.movesLeft) +
           " moves left, " + recorder.result() + "\n";
    return out;
}

}  // namespace qvtool
