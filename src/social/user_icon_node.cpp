/*
 * Builds a pile of framed pictures as child sprites, all laid out at once in init. Each picture
 * starts as the default image and is swapped later, when the texture cache calls back with the
 * decoded file. Every image is scaled to a fixed size, so the art may have other dimensions.
 */
#include "social/user_icon_node.h"

#include "platform/base/ref.h"
#include "platform/io/file_utils.h"
#include "platform/render/texture_cache.h"

namespace {

constexpr float kFrameWidth = 58, kFrameHeight = 75;
constexpr float kPictureWidth = 50, kPictureHeight = 48;
constexpr float kStep = 5;

// A sprite of the picture, or an empty one when the art is missing.
qv::Sprite* spriteOrEmpty(qv::Sprite* sprite) {
    return sprite ? sprite : qv::Sprite::create();
}

void stretchTo(qv::Node* node, float width, float height) {
    const qv::Size& size = node->getContentSize();
    // An empty sprite has size zero; skipping it avoids dividing by zero.
    if (size.width > 0 && size.height > 0) node->setScale(width / size.width, height / size.height);
}

// Shows the picture in `file` on `picture` once it is decoded; a file that is
// missing or not a picture leaves the default in place.
void showWhenDecoded(qv::Sprite* picture, const std::string& file) {
    if (file.empty() || !qv::FileUtils::getInstance()->isFileExist(file)) return;
    // The callback may run after the node is gone, so it holds its own reference to the sprite.
    qv::TextureCache::getInstance()->addImageAsync(
        file, [picture = qv::RefPtr<qv::Sprite>(picture)](qv::Texture2D* texture) {
            if (!texture) return;
            picture->setTexture(texture);
            // The new texture may differ in size from the default, so the scale is worked out
            // again.
            stretchTo(picture.get(), kPictureWidth, kPictureHeight);
        });
}

}  // namespace

GAMESelectMapUserIconNode* GAMESelectMapUserIconNode::create(const std::vector<std::string>& pictureFiles) {
    return qv::createAutoreleased<GAMESelectMapUserIconNode>(pictureFiles);
}

qv::Sprite* GAMESelectMapUserIconNode::getDefaultSprite() {
    return qv::Sprite::create(kDefaultPicture);
}

bool GAMESelectMapUserIconNode::init(const std::vector<std::string>& pictureFiles) {
    // Each entry takes two z values, picture above its frame. Three files start at 7: pictures get
    // 7, 5, 3 and frames 6, 4, 2, so later pairs lie behind.
    int z = 2 * static_cast<int>(pictureFiles.size()) + 1;
    for (std::size_t i = 0; i < pictureFiles.size() && i < kMaxPictures; ++i) {
        qv::Sprite* frame = spriteOrEmpty(qv::Sprite::create(kFramePicture));
        float y = frame->getContentSize().height * 0.5f + kStep * static_cast<float>(i);
        stretchTo(frame, kFrameWidth, kFrameHeight);

        qv::Sprite* picture = spriteOrEmpty(getDefaultSprite());
        stretchTo(picture, kPictureWidth, kPictureHeight);
        showWhenDecoded(picture, pictureFiles[i]);

        addChild(picture, z);
        picture->setPosition(0, y);
        addChild(frame, z - 1);
        frame->setPosition(picture->getPosition());
        z -= 2;
    }
    return true;
}
