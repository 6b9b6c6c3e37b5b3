/*
 * Runs the social session as one object made on first use. Requests go out through the agent, and
 * their answers wait in answers_ until tick() runs them. A successful login leads to
 * fetchAllScores(), whose reply updateUsers() turns into a new friendTable, picture fetches and a
 * queued event. tick() sends events after the answers, so listeners see the finished table.
 */
#include "social/gamefacebook.h"

#include <climits>
#include <ctime>
#include <new>
#include <utility>

#include "platform/base/clock.h"
#include "platform/base/log.h"
#include "platform/io/settings_store.h"
#include "platform/runtime/director.h"
#include "services/user_data.h"
#include "social/graph_replies.h"
#include "social/social_settings.h"

namespace {

GAMEFaceBook*& instance() {
    static GAMEFaceBook* session = nullptr;
    return session;
}

// Compares calendar days, not 24-hour spans: in UTC, 86399 and 86400 are one second apart yet on
// different days. The year is needed because tm_yday repeats yearly. A stored 0 falls in 1970 or
// just before, so it does not match a present-day clock.
bool sameLocalDay(int a, int b) {
    std::time_t ta = a, tb = b;
    std::tm da{}, db{};
    if (!localtime_r(&ta, &da) || !localtime_r(&tb, &db)) return false;
    return da.tm_year == db.tm_year && da.tm_yday == db.tm_yday;
}

}  // namespace

GAMEFaceBook* GAMEFaceBook::getInstance() {
    if (!instance()) instance() = new (std::nothrow) GAMEFaceBook();
    return instance();
}

void GAMEFaceBook::deleteInstance() {
    delete instance();
    instance() = nullptr;
}

// pictures_ gets a function for the agent because agent() makes it on demand and setAgent() can
// replace it. answers_ must be initialized before it is copied here.
GAMEFaceBook::GAMEFaceBook()
    : pictures_(FriendPictures::Context{
          [this]() -> SocialAgent& { return agent(); }, answers_,
          [this](const std::string& id, const std::string& url) { recordPictureUrl(id, url); },
          qv::UrlPolicy{social_settings::allowLoopbackHttp()}}) {
    qv::Director::getInstance()->getScheduler()->scheduleUpdate([this](float) { tick(); }, this, 0, false);
}

GAMEFaceBook::~GAMEFaceBook() {
    // The scheduled function holds this, so it must go before the object does.
    qv::Director::getInstance()->getScheduler()->unscheduleUpdate(this);
    agent_.reset();
}

SocialAgent& GAMEFaceBook::agent() {
    if (!agent_) agent_ = SocialAgent::fromSettings();
    return *agent_;
}

void GAMEFaceBook::setAgent(std::unique_ptr<SocialAgent> agent) {
    // After a null, the next agent() call builds one from the settings.
    agent_ = std::move(agent);
}

void GAMEFaceBook::login(LoginCallback callback) {
    qv::log("login ret");
    agent().login({kPermission},
                  AnswerQueue::relay(answers_, [this, callback](int result, const std::string& message) {
                      qv::log("login ret = %d, msg = %s", result, message.c_str());
                      // Runs before the login time is stored, so hasLoggedInToday() inside the
                      // callback still tells of the previous login. That lets a caller detect the
                      // day's first one.
                      if (callback) callback(result, message);
                      if (result != 0) return;
                      fetchAllScores();
                      UserData::getInstance()->setFaceBookLoginTime(getTimeSecondsNow());
                  }));
}

void GAMEFaceBook::logout() {
    agent().logout();
}

bool GAMEFaceBook::isLoggedIn() {
    return agent().isLoggedIn();
}

void GAMEFaceBook::fetchAllScores() {
    qv::log("start fetchAllScores");
    if (!isLoggedIn()) return;
    std::string appId = social_settings::applicationId();
    if (!isDecimalId(appId)) {
        qv::log("fetchAllScores: the application id \"%s\" is not a number; nothing fetched", appId.c_str());
        return;
    }
    agent().graphRequest("/" + appId + "/scores", SocialAgent::GraphMethod::Read, {{"fields", "score,user"}},
                         AnswerQueue::relay(answers_, [this](int result, const std::string& message) {
                             qv::log("fetchAllScores ret = %d, msg = %s", result, message.c_str());
                             if (result == 0) updateUsers(message);
                         }));
}

void GAMEFaceBook::submitScore(int score) {
    if (!isLoggedIn()) return;
    agent().graphRequest("me/scores", SocialAgent::GraphMethod::Post, {{"score", std::to_string(score)}},
                         AnswerQueue::relay(answers_, [](int result, const std::string& message) {
                             qv::log("submitScore ret = %d, msg = %s", result, message.c_str());
                         }));
}

void GAMEFaceBook::updateUsers(const std::string& json) {
    std::optional<std::vector<GAMEFacebookUser>> users = readScoresReply(json);
    // An unreadable reply leaves the previous table in place and queues no event.
    if (!users) return;
    friendTable.clear();
    qv::log("updateUsers  msg = %s", json.c_str());
    std::unordered_set<std::string> seen;
    for (GAMEFacebookUser& user : *users) {
        if (!seen.insert(user.userId).second) continue;  // the first record of an id stays
        friendTable.push_back(std::move(user));
        const GAMEFacebookUser& added = friendTable.back();
        if (!added.isUserPictureDownloadOk()) pictures_.prepareForDownloadUserPicture(added);
    }
    // Queued without waiting for the pictures, whose fetches have only just been started.
    pendingEvents.push_back(kUserInfoEvent);
}

void GAMEFaceBook::recordPictureUrl(const std::string& userId, const std::string& url) {
    // Looked up by id because the table may have been rebuilt since the request; an id no longer
    // in it is ignored.
    for (GAMEFacebookUser& user : friendTable) {
        if (user.userId == userId) user.pictureUrl = url;
    }
}

bool GAMEFaceBook::hasLoggedInToday() {
    return sameLocalDay(UserData::getInstance()->getFaceBookLoginTime(), getTimeSecondsNow());
}

bool GAMEFaceBook::hasShowBestValueToday() {
    return sameLocalDay(UserData::getInstance()->getStartShowBestValue(), getTimeSecondsNow());
}

int GAMEFaceBook::getTimeSecondsNow() {
    int64_t now = qv::Clock::nowSeconds();
    // The times are kept as int, so a clock value outside 0 to INT_MAX becomes 0 instead of
    // wrapping.
    if (now < 0 || now > INT_MAX) {
        qv::log("error in gettimeofday");
        return 0;
    }
    return static_cast<int>(now);
}

void GAMEFaceBook::tick() {
    // take() empties the queue first, so answers posted while these run wait for the next tick.
    for (auto& answer : answers_->take()) answer();
    qv::EventDispatcher* events = qv::Director::getInstance()->getEventDispatcher();
    // While the dispatcher is disabled the events stay queued for a later tick.
    if (pendingEvents.empty() || !events->isEnabled()) return;
    // The list is swapped out before the loop, so a listener that queues another event does not
    // disturb the iteration.
    for (const std::string& name : std::exchange(pendingEvents, {})) events->dispatchCustomEvent(name);
}
