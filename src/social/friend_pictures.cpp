/*
 * Fetches a picture in three steps: ask for its address, download it, write it to disk. underWay_
 * holds the user id during the address request, and again from the start of the download until it
 * fails or the disk step ends, so a repeated call for that id returns early. The callbacks capture
 * this and therefore run through the answers queue or first check that it is still alive.
 */
#include "social/friend_pictures.h"

#include "platform/base/log.h"
#include "platform/io/file_utils.h"
#include "social/graph_replies.h"
#include "social/picture_file.h"

void FriendPictures::prepareForDownloadUserPicture(const GAMEFacebookUser& user) {
    const std::string id = user.userId;
    if (id.empty()) return;
    // The id becomes part of the request path and of the file name, so anything but digits stops
    // here.
    if (!isDecimalId(id)) {
        qv::log("prepareForDownloadUserPicture: user id \"%s\" is not a number; no picture", id.c_str());
        return;
    }
    if (!underWay_.insert(id).second) return;
    SocialAgent::Parameters parameters{{"redirect", "false"}, {"type", "small"}};
    context_.agent().graphRequest(
        "/" + id + "/picture", SocialAgent::GraphMethod::Read, parameters,
        AnswerQueue::relay(context_.answers, [this, id](int result, const std::string& message) {
            qv::log("prepareForDownloadUserPicture ret = %d, msg = %s", result, message.c_str());
            std::optional<std::string> url;
            if (result == 0) url = readPictureAddressReply(message, context_.policy);
            // Released before the download starts, since downloadUserPicture() inserts the same id
            // and would return at once if it were still there. A failed answer releases it too, so
            // a later call can ask again.
            finish(id);
            if (!url) return;
            if (context_.addressFound) context_.addressFound(id, *url);
            downloadUserPicture(id, *url);
        }));
}

void FriendPictures::downloadUserPicture(const std::string& userId, const std::string& pictureUrl) {
    std::string file = GAMEFacebookUser::getUserPictureLocalFileName(userId);
    if (pictureUrl.empty() || file.empty()) {
        qv::log("downloadUserPicture error!");
        return;
    }
    if (qv::FileUtils::getInstance()->isFileExist(file)) {
        qv::log("already downloaded!");
        return;
    }
    if (!underWay_.insert(userId).second) return;
    qv::HttpRequest request;
    request.url = pictureUrl;
    request.tag = userId;
    request.maxBodyBytes = kMaxPictureBytes;
    std::weak_ptr<AnswerQueue> session = context_.answers;
    context_.agent().pictureClient().send(
        std::move(request), [this, session](qv::HttpClient* client, const qv::HttpResponse& response) {
            // The answers' queue lives exactly as long as this object's owner.
            if (session.lock()) UserPictureDownloadResponseCallBack(client, &response);
        });
}

void FriendPictures::UserPictureDownloadResponseCallBack(qv::HttpClient*, const qv::HttpResponse* response) {
    if (!response) return;
    const std::string& tag = response->tag;
    std::string path = GAMEFacebookUser::getUserPictureLocalFileName(tag);
    if (path.empty()) return;  // no tag, or not one of ours
    qv::log("tagName = %s", tag.c_str());
    qv::log("response code: %ld", response->responseCode);
    if (!response->succeeded) {
        qv::log("response failed");
        qv::log("error buffer: %s", response->errorBuffer.c_str());
        // Without this the id would stay marked and its picture could not be asked for again in
        // this session.
        finish(tag);
        return;
    }
    std::weak_ptr<AnswerQueue> session = context_.answers;
    disk_.post([this, session, tag, path, bytes = response->body] {
        storePictureFile(path, bytes);
        // underWay_ belongs to the frame loop, so the worker posts the release instead of doing
        // it. It is posted whether or not the file was stored.
        if (auto answers = session.lock()) answers->post([this, tag] { finish(tag); });
    });
}
