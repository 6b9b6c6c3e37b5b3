/*
 * Keeps a sprite's picture as one sprite frame, whatever it was made from. Textures are wrapped in
 * a new frame, and file or frame names are looked up in the caches first, so the different ways of
 * creating or changing a sprite meet in setSpriteFrame.
 */
#include "platform/scene/sprite.h"

#include "platform/render/render_context.h"
#include "platform/render/sprite_frame_cache.h"
#include "platform/render/texture_cache.h"

namespace qv {

Sprite* Sprite::create() {
    return createAutoreleased<Sprite>();
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return texture ? createWithSpriteFrame(SpriteFrame::create(texture)) : nullptr;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return nullptr;
    return createAutoreleased<Sprite>(frame);
}

Sprite* Sprite::create(const std::string& fileName) {
    // A failed load passes its null on through createWithTexture, which then returns null.
    return createWithTexture(TextureCache::getInstance()->addImage(fileName));
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    return createWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName));
}

bool Sprite::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Sprite::init(SpriteFrame* frame) {
    init();
    setSpriteFrame(frame);
    return true;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    frame_ = frame;
    // The content size follows each new frame, replacing a size set by hand.
    setContentSize(frame ? frame->getOriginalSize() : Size());
}

void Sprite::setTexture(Texture2D* texture) {
    setSpriteFrame(texture ? SpriteFrame::create(texture) : nullptr);
}

bool Sprite::setTexture(const std::string& fileName) {
    Texture2D* texture = TextureCache::getInstance()->addImage(fileName);
    if (texture) setTexture(texture);
    return texture != nullptr;
}

bool Sprite::setSpriteFrame(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (frame) setSpriteFrame(frame);
    return frame != nullptr;
}

void Sprite::draw(RenderContext& context) {
    // Drawing uses the frame's original size, so a different content size does not stretch the
    // picture.
    if (frame_) context.drawFrame(*frame_, Rect(Vec2(), frame_->getOriginalSize()), flipX_, flipY_, blend_);
}

}  // namespace qv
