// One row of the friend table: a user of the social network (the player or
// a friend who plays), the highest level they have opened, and where their
// picture is kept on this device.
#pragma once

#include <string>

class GAMEFacebookUser {
public:
    // The highest level the user has opened.
    int score = 1;
    std::string userId;
    // Empty for an id that is not plain decimal digits: such a user has no
    // picture file, so nothing is ever read or written for it.
    std::string pictureFile;
    std::string userName;
    std::string pictureUrl;

    // Sets userId and pictureFile.
    void setUserID(const std::string& id);

    // The writable folder followed by "FBpic" and the id (no extension);
    // "" for an id that is not plain decimal digits.
    static std::string getUserPictureLocalFileName(const std::string& id);
    // False when there is no picture file name, else whether the file is there.
    bool isUserPictureDownloadOk() const;
};
