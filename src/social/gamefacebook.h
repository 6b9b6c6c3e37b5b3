// The social session: logs the player in and out through the social agent,
// posts the player's progress (the highest opened level) as their score,
// fetches the scores of the player and the friends who play into the friend
// table, starts the download of their pictures, and tells the game by the
// application event "event_update_facebook_userinfo". It also tells whether
// the last login and the last best-value offer fall on today's calendar day.
//
// Threads: the agent may answer on any thread. Every answer waits in a
// queue for the session's per-frame tick, which runs it on the frame loop:
// the login callback, the rebuild of the friend table and the picture
// downloads all happen there, so the table is never written while the map
// reads it. The tick then dispatches the queued application events.
// Everything else here is frame-loop only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "social/answer_queue.h"
#include "social/friend_pictures.h"
#include "social/gamefacebook_user.h"
#include "social/social_agent.h"

class GAMEFaceBook {
public:
    static constexpr const char* kUserInfoEvent = "event_update_facebook_userinfo";
    static constexpr const char* kPermission = "publish_actions";
    using LoginCallback = std::function<void(int result, const std::string& message)>;

    // Made on first use with the agent the settings choose; registers the
    // per-frame tick with the scheduler.
    static GAMEFaceBook* getInstance();
    // Ends the session: the agent stops (its threads are joined) and answers
    // still on their way are dropped. For the end of the process and tests.
    static void deleteInstance();

    // Puts another agent in place of the current one.
    void setAgent(std::unique_ptr<SocialAgent> agent);

    // Result 0 is success. The callback runs on the frame loop before the
    // new login time is stored, so it still sees the previous one through
    // hasLoggedInToday() (the daily reward's test).
    void login(LoginCallback callback);
    void logout();
    bool isLoggedIn();
    void fetchAllScores();
    void submitScore(int score);
    // Rebuilds the friend table from a scores reply; one that is not JSON or
    // not of the expected shape changes nothing and sends nothing.
    void updateUsers(const std::string& json);

    bool hasLoggedInToday();
    bool hasShowBestValueToday();
    // Whole seconds since the epoch; 0 and a log line when the clock cannot be read.
    static int getTimeSecondsNow();

    // The last fetched scores, one record per user id, in the reply's order.
    const std::vector<GAMEFacebookUser>& getFriendTable() const { return friendTable; }
    FriendPictures& pictures() { return pictures_; }

    GAMEFaceBook(const GAMEFaceBook&) = delete;
    GAMEFaceBook& operator=(const GAMEFaceBook&) = delete;

private:
    GAMEFaceBook();
    ~GAMEFaceBook();

    SocialAgent& agent();
    void tick();
    void recordPictureUrl(const std::string& userId, const std::string& url);

    std::shared_ptr<AnswerQueue> answers_ = std::make_shared<AnswerQueue>();
    std::vector<GAMEFacebookUser> friendTable;
    std::vector<std::string> pendingEvents;
    FriendPictures pictures_;
    // Last, so that it stops first: no answer comes after it has gone.
    std::unique_ptr<SocialAgent> agent_;
};
