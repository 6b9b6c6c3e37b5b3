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
    if (!frame_) return;
    const Size& original = frame_->getOriginalSize();
    const Size& trimmed = frame_->getRect().size;
    Vec2 offset = frame_->getOffset();
    // The trimmed region's centre sits `offset` away from the original's centre.
    float x = (original.width - trimmed.width) / 2 + offset.x;
    float y = (original.height - trimmed.height) / 2 + offset.y;
    if (flipX_) x = original.width - x - trimmed.width;
    if (flipY_) y = original.height - y - trimmed.height;
    Rect local(x, y, trimmed.width, trimmed.height);
    Rect uv = frame_->textureRegion();
    if (flipX_ || flipY_) {
        // Flips mirror the picture inside its quad by swapping texture edges.
        Vec2 uvOrigin = uv.origin;
        Size uvSize = uv.size;
        bool mirrorU = frame_->isRotated() ? flipY_ : flipX_;
        bool mirrorV = frame_->isRotated() ? flipX_ : flipY_;
        if (mirrorU) uvOrigin.x += uvSize.width, uvSize.width = -uvSize.width;
        if (mirrorV) uvOrigin.y += uvSize.height, uvSize.height = -uvSize.height;
        uv = Rect(uvOrigin, uvSize);
    }
    context.drawQuad(frame_->getTexture(), local, uv, frame_->isRotated(), blend_);
}

}  // namespace qv
