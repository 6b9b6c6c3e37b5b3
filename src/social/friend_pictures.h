// Fetching the friends' pictures: the picture's address is asked of the
// social network, the picture is downloaded with the HTTP client and kept
// as "FBpic" + the user id in the writable folder. A picture is fetched
// once per user and device: never again once its file is there, and not a
// second time while one fetch of it is under way. Ids that are not plain
// decimal digits fetch and write nothing. Nothing is redrawn after a
// download; the pictures show at the next rebuild of the map's icons.
// Frame-loop thread; the file is written on a worker thread.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_set>

#include "platform/io/image.h"
#include "platform/net/http_client.h"
#include "platform/net/url_policy.h"
#include "platform/runtime/work_queue.h"
#include "social/answer_queue.h"
#include "social/gamefacebook_user.h"

class FriendPictures {
public:
    static constexpr std::size_t kMaxPictureBytes = 1 << 20;

    struct Context {
        std::function<SocialAgent&()> agent;
        // Where the agent's answers wait for the session's tick.
        std::shared_ptr<AnswerQueue> answers;
        // Told of each picture address that arrives, to keep it in the user's record.
        std::function<void(const std::string& userId, const std::string& url)> addressFound;
        // The addresses a reply may point at.
        qv::UrlPolicy policy;
    };

    explicit FriendPictures(Context context) : context_(std::move(context)) {}

    // Asks for the picture's address; on the answer, downloads it.
    void prepareForDownloadUserPicture(const GAMEFacebookUser& user);
    void downloadUserPicture(const std::string& userId, const std::string& pictureUrl);
    // Keeps a downloaded picture (the request's tag is the user id).
    void UserPictureDownloadResponseCallBack(qv::HttpClient* client, const qv::HttpResponse* response);

    // Blocks until the pictures handed to the disk are written or refused.
    void waitUntilStored() { disk_.waitUntilIdle(); }

private:
    void finish(const std::string& userId) { underWay_.erase(userId); }

    Context context_;
    std::unordered_set<std::string> underWay_;
    qv::WorkQueue disk_;
};
