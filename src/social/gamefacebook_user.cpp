/*
 * Ties a friend-table row to its picture file: setting the id derives the file name, and the
 * download test later looks for that very file.
 */
#include "social/gamefacebook_user.h"

#include "platform/io/file_utils.h"
#include "social/social_agent.h"

void GAMEFacebookUser::setUserID(const std::string& id) {
    userId = id;
    pictureFile = getUserPictureLocalFileName(id);
}

std::string GAMEFacebookUser::getUserPictureLocalFileName(const std::string& id) {
    if (!isDecimalId(id)) return {};
    return qv::FileUtils::getInstance()->getWritablePath() + "FBpic" + id;
}

bool GAMEFacebookUser::isUserPictureDownloadOk() const {
    return !pictureFile.empty() && qv::FileUtils::getInstance()->isFileExist(pictureFile);
}
