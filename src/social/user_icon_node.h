// The stack of friends' pictures beside a level on the map: up to three
// pictures in their frames, each later one 5 units higher and behind the
// one before. A picture file that is missing, or that does not decode,
// shows the default picture "images/fb_default_pic.png". Picture files are
// decoded off the frame loop: the default shows until the picture is ready.
#pragma once

#include <string>
#include <vector>

#include "platform/scene/node.h"
#include "platform/scene/sprite.h"

class GAMESelectMapUserIconNode : public qv::Node {
public:
    static constexpr std::size_t kMaxPictures = 3;
    static constexpr const char* kFramePicture = "images/fb_user_icon_bg.png";
    static constexpr const char* kDefaultPicture = "images/fb_default_pic.png";

    // Always made (missing art gives log lines and empty sprites).
    static GAMESelectMapUserIconNode* create(const std::vector<std::string>& pictureFiles);
    using qv::Node::init;
    bool init(const std::vector<std::string>& pictureFiles);

    static qv::Sprite* getDefaultSprite();
};
