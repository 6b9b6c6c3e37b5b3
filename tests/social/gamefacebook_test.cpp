/*
 * Checks the session against a fake agent: login, sending and fetching scores, the friend table
 * and the two once-a-day questions. An agent may answer from another thread, but the session holds
 * the answer until a frame tick, which runs the caller's callback and only then stores the login
 * time. updateUsers rebuilds the table at once, while the event for the map waits for the next
 * tick. Tests therefore answer first, step the clock next and look last.
 */
#include "social/gamefacebook.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/base/clock.h"
#include "platform/io/settings_store.h"
#include "services/user_data.h"
#include "social/social_settings.h"
#include "social_fixture.h"

namespace social_test {
namespace {

using GAMEFaceBookTest = SocialTest;
constexpr int kNow = 1'800'000'000;  // the harness's clock: 2027-01-15 08:00 UTC

TEST_F(GAMEFaceBookTest, ALoginAsksForItsPermissionAndAnswersOnTheFrameLoop) {
    std::vector<std::string> heard;
    session()->login([&](int result, const std::string& message) {
        EXPECT_TRUE(qv::Director::getInstance()->isOnFrameThread());
        heard.push_back(std::to_string(result) + " " + message);
    });
    EXPECT_TRUE(logged("login ret"));
    EXPECT_EQ(agent->loginPermissions(), (std::vector<std::vector<std::string>>{{"publish_actions"}}));
    // The answer comes from a second thread, joined before the next check. The empty list below
    // thus shows an answer that was given but held back, not one still on its way.
    std::thread elsewhere([this] { agent->answerLogin(0, "welcome"); });
    elsewhere.join();
    EXPECT_TRUE(heard.empty());  // waits for the tick
    advance(1.0 / 60);
    EXPECT_EQ(heard, std::vector<std::string>{"0 welcome"});
    EXPECT_TRUE(logged("login ret = 0, msg = welcome"));
}

TEST_F(GAMEFaceBookTest, ASuccessfulLoginFetchesTheScoresAndStoresTheTimeAfterTheCallback) {
    // Starts as true, so the false expected below can only come from the callback having run.
    bool todayInCallback = true;
    session()->login([&](int, const std::string&) { todayInCallback = session()->hasLoggedInToday(); });
    agent->answerLogin(0, "ok");
    advance(1.0 / 60);
    EXPECT_FALSE(todayInCallback);  // the first login of the day: the daily reward's test
    EXPECT_TRUE(session()->hasLoggedInToday());
    EXPECT_EQ(UserData::getInstance()->getFaceBookLoginTime(), kNow);
    ASSERT_EQ(agent->requests().size(), 1u);
    auto request = agent->requests()[0];
    EXPECT_EQ(request.path, std::string("/") + social_settings::kDefaultApplicationId + "/scores");
    EXPECT_EQ(request.method, SocialAgent::GraphMethod::Read);
    EXPECT_EQ(request.parameters, (SocialAgent::Parameters{{"fields", "score,user"}}));

    // Logging out leaves the stored login time alone, which is why the second callback already
    // finds a login for today.
    session()->logout();
    session()->login([&](int, const std::string&) { todayInCallback = session()->hasLoggedInToday(); });
    agent->answerLogin(0, "ok");
    advance(1.0 / 60);
    EXPECT_TRUE(todayInCallback);  // a second login the same day: no second reward
}

TEST_F(GAMEFaceBookTest, AFailedLoginFetchesNothingAndStoresNoTime) {
    // Starts at 0, the success code, so the 5 must have come through from the agent.
    int result = 0;
    session()->login([&](int r, const std::string&) { result = r; });
    agent->answerLogin(5, "no network");
    advance(1.0 / 60);
    EXPECT_EQ(result, 5);
    EXPECT_FALSE(session()->isLoggedIn());
    EXPECT_TRUE(agent->requests().empty());
    EXPECT_EQ(UserData::getInstance()->getFaceBookLoginTime(), 0);
    EXPECT_FALSE(session()->hasLoggedInToday());
}

TEST_F(GAMEFaceBookTest, ScoresAreSentAndFetchedOnlyWhileLoggedIn) {
    session()->submitScore(7);
    session()->fetchAllScores();
    EXPECT_TRUE(agent->requests().empty());
    // The line is logged even though the fetch is then dropped for want of a login, so it is no
    // sign that a request went out.
    EXPECT_TRUE(logged("start fetchAllScores"));

    // Set directly instead of through login, which would fetch the scores by itself and make the
    // post something other than request 0.
    agent->loggedIn = true;
    session()->submitScore(7);
    ASSERT_EQ(agent->requests().size(), 1u);
    auto post = agent->requests()[0];
    EXPECT_EQ(post.path, "me/scores");
    EXPECT_EQ(post.method, SocialAgent::GraphMethod::Post);
    // Parameters are text, so the number 7 travels as a string.
    EXPECT_EQ(post.parameters, (SocialAgent::Parameters{{"score", "7"}}));
    agent->answer(0, 0, "{\"success\":true}");
    advance(1.0 / 60);
    EXPECT_TRUE(logged("submitScore ret = 0, msg = {\"success\":true}"));
}

TEST_F(GAMEFaceBookTest, AnApplicationIdThatIsNotANumberFetchesNothing) {
    // The application id becomes part of the request path, where slashes and dots would lead to
    // another address. Only a number is accepted.
    qv::SettingsStore::getInstance()->setString("social.appId", "1/../../me");
    agent->loggedIn = true;
    session()->fetchAllScores();
    EXPECT_TRUE(agent->requests().empty());
    EXPECT_TRUE(logged("is not a number"));
}

TEST_F(GAMEFaceBookTest, AScoresReplyRebuildsTheTableInOrderAndTellsTheMapOnTheNextTick) {
    // The ids and the scores are both out of order, so a table sorted by either would fail the
    // check below.
    loginWithScores(scoresReply({{"300", 4}, {"100", 2}, {"200", 9}}));
    EXPECT_EQ(tableIds(), (std::vector<std::string>{"300", "100", "200"}));
    EXPECT_EQ(session()->getFriendTable()[1].score, 2);
    EXPECT_EQ(session()->getFriendTable()[1].userName, "N1");
    // The file path is filled in from the id before any picture has arrived; whether the picture
    // is there is a separate question.
    EXPECT_EQ(session()->getFriendTable()[1].pictureFile, dataDir() + "FBpic100");
    EXPECT_TRUE(logged("fetchAllScores ret = 0"));
    EXPECT_EQ(userInfoEvents, 1);  // sent by the tick that ran the reply

    session()->updateUsers(scoresReply({{"100", 3}}));
    EXPECT_EQ(tableIds(), std::vector<std::string>{"100"});
    EXPECT_EQ(userInfoEvents, 1);  // not from inside the rebuild: from the next tick
    advance(1.0 / 60);
    EXPECT_EQ(userInfoEvents, 2);
}

TEST_F(GAMEFaceBookTest, AReplyOfTheWrongShapeKeepsTheTableAndSendsNothing) {
    session()->updateUsers(scoresReply({{"100", 2}}));
    advance(1.0 / 60);
    ASSERT_EQ(userInfoEvents, 1);
    // These go from text that is not JSON, through wrong outer shapes, to fields of the wrong
    // type, such as 3.5 or 1e30 for a whole-number score. The last one has a good first record and
    // a bad second: id 5 must not appear, so the whole reply has to be checked before the old
    // table is given up.
    for (const char* reply :
         {"not json at all", "", "{\"data\":[", "[]", "{\"nodata\":[]}", "{\"data\":{}}", "{\"data\":[1]}",
          "{\"data\":[{\"score\":\"7\"}]}", "{\"data\":[{\"score\":3.5}]}", "{\"data\":[{\"score\":1e30}]}",
          "{\"data\":[{\"user\":\"x\"}]}", "{\"data\":[{\"user\":{\"id\":7}}]}",
          "{\"data\":[{\"user\":{\"id\":\"1\",\"name\":[]}}]}",
          "{\"data\":[{\"score\":2,\"user\":{\"id\":\"5\"}},{\"score\":null}]}"}) {
        SCOPED_TRACE(reply);
        session()->updateUsers(reply);
        advance(1.0 / 60);
        EXPECT_EQ(tableIds(), std::vector<std::string>{"100"});
        EXPECT_EQ(userInfoEvents, 1);
    }
}

TEST_F(GAMEFaceBookTest, AnEmptyListEmptiesTheTableAndStillTellsTheMap) {
    session()->updateUsers(scoresReply({{"100", 2}}));
    session()->updateUsers("{\"data\":[]}");
    EXPECT_TRUE(session()->getFriendTable().empty());
    advance(1.0 / 60);
    // Two rebuilds before a single tick still send two events; they are not merged into one.
    EXPECT_EQ(userInfoEvents, 2);
}

TEST_F(GAMEFaceBookTest, TheFirstRecordOfAnIdStaysAndMissingFieldsTakeTheirDefaults) {
    session()->updateUsers(
        "{\"data\":[{\"score\":4,\"user\":{\"id\":\"7\",\"name\":\"first\"}},"
        "{\"score\":9,\"user\":{\"id\":\"7\",\"name\":\"second\"}},"
        "{\"score\":6},{\"score\":8},{\"user\":{\"name\":\"no id\"}}]}");
    const auto& table = session()->getFriendTable();
    // Five records make two rows. The second with id 7 is dropped, the one with score 6 has no
    // user and takes the empty id, and the last two fall under that same empty id and are dropped.
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0].userName, "first");
    EXPECT_EQ(table[0].score, 4);
    EXPECT_EQ(table[1].userId, "");  // filed under the empty id; the later ones are dropped
    EXPECT_EQ(table[1].score, 6);
    // An empty id gets no file path, so no picture can be stored for it.
    EXPECT_EQ(table[1].pictureFile, "");
}

TEST_F(GAMEFaceBookTest, EventsWaitWhileTheDispatcherIsOff) {
    session()->updateUsers("{\"data\":[]}");
    auto* events = qv::Director::getInstance()->getEventDispatcher();
    // An event that falls due while the dispatcher is off is held, not lost. Turning it on again
    // sends nothing by itself; the count moves from 0 to 1 with the next tick.
    events->setEnabled(false);
    advance(0.1);
    events->setEnabled(true);
    EXPECT_EQ(userInfoEvents, 0);
    advance(1.0 / 60);
    EXPECT_EQ(userInfoEvents, 1);
}

TEST_F(GAMEFaceBookTest, AnswersAfterTheSessionHasGoneAreDropped) {
    // An agent that hands its login completion out, so it can answer after the session (and it) went.
    struct Keeper : FakeSocialAgent {
        // The completion is written through a pointer to a variable of the test, because the agent
        // itself is destroyed together with the session.
        explicit Keeper(Completion* out) : out_(out) {}
        void login(const std::vector<std::string>&, Completion done) override { *out_ = std::move(done); }
        Completion* out_;
    };
    SocialAgent::Completion late;
    session()->setAgent(std::make_unique<Keeper>(&late));
    session()->login([](int, const std::string&) { FAIL() << "called after the session went"; });
    GAMEFaceBook::deleteInstance();
    // Makes sure that the login did reach the agent; without a stored completion there would be
    // nothing to call late.
    ASSERT_TRUE(late);
    // Result 0 would normally store the login time, so the 0 read below shows that the session's
    // own handling was dropped, not just the caller's callback.
    late(0, "late");
    advance(0.1);
    EXPECT_EQ(UserData::getInstance()->getFaceBookLoginTime(), 0);
}

TEST_F(GAMEFaceBookTest, TodayIsTheSameLocalCalendarDay) {
    // The clock stands at 08:00, so going back 8 * 3600 = 28,800 seconds lands exactly on midnight
    // and one second more on the day before. This holds only while the local time zone of the test
    // is UTC. A time an hour ahead still counts as today, since days are compared and not the time
    // passed.
    struct Case {
        int stored;
        bool today;
    } cases[] = {
        {kNow, true},
        {kNow - 8 * 3600, true},       // 00:00 the same day
        {kNow - 8 * 3600 - 1, false},  // 23:59:59 the day before
        {kNow - 365 * 86400, false},   // the same day of the year, a year before
        {kNow + 3600, true},
        {0, false},  // never
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        UserData::getInstance()->setFaceBookLoginTime(c.stored);
        // Both questions follow the same rule, but each reads its own stored time.
        UserData::getInstance()->setStartShowBestValue(c.stored);
        EXPECT_EQ(session()->hasLoggedInToday(), c.today);
        EXPECT_EQ(session()->hasShowBestValueToday(), c.today);
    }
}

TEST_F(GAMEFaceBookTest, AClockThatCannotBeReadGivesZero) {
    EXPECT_EQ(GAMEFaceBook::getTimeSecondsNow(), kNow);
    // 2^40 is 1,099,511,627,776, far above the 2,147,483,647 that a 32-bit int can hold. Such a
    // reading gives 0 and a log line, not a cut-down number that would pass for a real time.
    qv::Clock::freezeAt(int64_t{1} << 40);
    EXPECT_EQ(GAMEFaceBook::getTimeSecondsNow(), 0);
    EXPECT_TRUE(logged("error in gettimeofday"));
}

}  // namespace
}  // namespace social_test
