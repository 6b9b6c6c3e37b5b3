/*
 * Builds frames and turns their upright rectangles into texture coordinates. init refuses a
 * missing texture, which is why textureRegion can use texture_ unchecked.
 */
#include "platform/render/sprite_frame.h"

#include "platform/base/log.h"

namespace qv {

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect, bool rotated, Vec2 offset,
                                 Size originalSize) {
    return createAutoreleased<SpriteFrame>(texture, rect, rotated, offset, originalSize);
}

SpriteFrame* SpriteFrame::create(Texture2D* texture) {
    // Passed on so that init makes the refusal and logs it.
    if (!texture) return create(nullptr, Rect(), false, Vec2(), Size());
    Size size = texture->getContentSize();
    return create(texture, Rect(Vec2(), size), false, Vec2(), size);
}

bool SpriteFrame::init(Texture2D* texture, const Rect& rect, bool rotated, Vec2 offset, Size originalSize) {
    if (!texture) return failed(false, "SpriteFrame: refused a frame without a texture");
    texture_ = texture;
    rect_ = rect;
    rotated_ = rotated;
    offset_ = offset;
    originalSize_ = originalSize;
    return true;
}

Rect SpriteFrame::textureRegion() const {
    Size size = texture_->getContentSize();
    float w = size.width, h = size.height;
    // For a rotated 40x20 rectangle at (100, 50) in a 200x200 texture, the stored region is 20x40,
    // giving (0.5, 0.25, 0.1, 0.2).
    float rw = rotated_ ? rect_.size.height : rect_.size.width;
    float rh = rotated_ ? rect_.size.width : rect_.size.height;
    return Rect(rect_.origin.x / w, rect_.origin.y / h, rw / w, rh / h);
}

}  // namespace qv
