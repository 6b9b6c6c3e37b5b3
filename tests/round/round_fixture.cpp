#include "round_fixture.h"

#include <algorithm>
#include <memory>

#include "board/move_player.h"
#include "platform/runtime/director.h"
#include "platform/runtime/event_dispatcher.h"
#include "services/host.h"
#include "ui/scene_holding.h"

StandInDialog* StandInDialog::create(const std::string& what, std::vector<int> args) {
    return qv::createAutoreleased<StandInDialog>(what, std::move(args));
}

bool StandInDialog::init(const std::string& name, std::vector<int> values) {
    if (!BaseLayer::init()) return false;
    what = name;
    args = std::move(values);
    return true;
}

// Static, so it applies to every round and can be filled before one exists. For the same reason it
// has to be emptied around each test.
std::set<std::string>& TestRound::missing() {
    static std::set<std::string> names;
    return names;
}

std::set<std::string>& TestRound::real() {
    static std::set<std::string> names;
    return names;
}

int TestRound::drawOrderOf(int tag) const {
    qv::Node* child = getChildByTag(tag);
    return child ? child->getLocalZOrder() : -1;
}

qv::Node* TestRound::standIn(const char* what, std::vector<int> args,
                             const std::function<qv::Node*()>& made) {
    std::string call = what;
    for (int arg : args) call += " " + std::to_string(arg);
    asked.push_back(call);
    if (missing().count(what)) return nullptr;
    if (made && real().count(what)) return made();
    return StandInDialog::create(what, std::move(args));
}

void TestRound::closeSelectReadyLayer(qv::Node* dialog) {
    // Null or a dialog of another type is passed over.
    if (auto* levelStart = dynamic_cast<StandInDialog*>(dialog)) levelStart->RunMoveEndAction();
}

void RoundTest::SetUp() {
    PlayTest::SetUp();
    auto recording = std::make_unique<RecordingHost>();
    // Taken before the move, because the host is owned elsewhere from then on; the pointer is good
    // until tear-down installs null.
    host = recording.get();
    Host::install(std::move(recording));
    TestRound::missing().clear();
    TestRound::real().clear();
    qv::Director::getInstance()->getEventDispatcher()->setCustomEventObserver(
        [this](const std::string& name, const qv::Value& payload) {
            // For example "event_update_selectlayer_type 1"; an event without a payload is kept as
            // its bare name.
            appEvents.push_back(payload.isNull() ? name : name + " " + payload.asString());
        });
}

void RoundTest::TearDown() {
    // The observer captures this test object, so it is taken off before anything else is torn
    // down.
    qv::Director::getInstance()->getEventDispatcher()->setCustomEventObserver(nullptr);
    qv::Director::getInstance()->reset();
    TestRound::missing().clear();
    TestRound::real().clear();
    Host::install(nullptr);
    PlayTest::TearDown();
}

void RoundTest::run(TestRound* round) {
    qv::Director::getInstance()->replaceScene(sceneHolding(round));
    // One frame makes the new scene the running one; only then is the board left to settle.
    advance(1.0 / 60);
    settle(round->boardLayer);
}

SwapOutcome RoundTest::swap(TestRound* round, int row, int col, DragDirection d) {
    SwapOutcome outcome = move_player::dragCell(*round->boardLayer, row, col, d);
    runUntilDecided(round);
    return outcome;
}

bool RoundTest::swapIntoTheBonus(TestRound* round, int row, int col, DragDirection d, double limit) {
    BoardLayer* board = round->boardLayer;
    // Coming to rest is not enough, as a board can do so without reaching its goals; hence the
    // last check that the bonus is really on.
    return move_player::dragCell(*board, row, col, d) == SwapOutcome::Accepted &&
           move_player::runUntilAtRest(*board, limit, [board] { return board->isBonusTime; }) &&
           board->isBonusTime;
}

bool RoundTest::runUntilDecided(TestRound* round, double limit) {
    BoardLayer* board = round->boardLayer;
    // A win is read from the round's own request for the dialog, matched by its start because
    // score and stars follow.
    auto won = [round] {
        return std::any_of(round->asked.begin(), round->asked.end(),
                           [](const std::string& call) { return call.rfind("WinLayer", 0) == 0; });
    };
    // A win sets isGameOver too, a tenth of a second before it is reported, with the bonus running.
    return move_player::runUntilAtRest(
        *board, limit, [board, won] { return (board->isGameOver && !board->isBonusTime) || won(); });
}

std::vector<std::string> RoundTest::eventsNamed(const std::string& name) const {
    std::vector<std::string> found;
    for (const std::string& event : appEvents) {
        // The space after the name keeps out events whose longer name merely begins the same way.
        if (event == name || event.rfind(name + " ", 0) == 0) found.push_back(event);
    }
    return found;
}

LevelPicture threeInARowLevel(int moves, std::map<std::string, int> more) {
    // Swapping the blue at (1, 2) right makes the one line: three reds along row 1.
    LevelPicture level{{"g b y p g", "b y p g b", "y p g b y", "r r b r p", "p g y g b"}, {{"moves", moves}}};
    // Entries are assigned, so a "moves" in `more` would replace the argument.
    for (const auto& [name, value] : more) level.properties[name] = value;
    return level;
}
