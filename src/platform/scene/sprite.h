// A node that shows a picture: a whole texture or a frame of an atlas.
// Anchored at its centre; its content size is the picture's original size.
// Pictures named by file come through the texture cache, frames by name
// through the sprite-frame cache; a missing one gives a log line and a null
// sprite (or leaves the picture as it was), never a crash.
#pragma once

#include <string>

#include "platform/render/render_backend.h"
#include "platform/render/sprite_frame.h"
#include "platform/scene/node.h"

namespace qv {

class Sprite : public Node {
public:
    static Sprite* create();
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* create(const std::string& fileName);
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    bool init() override;
    bool init(SpriteFrame* frame);

    // Null clears the picture (the sprite then draws nothing).
    void setSpriteFrame(SpriteFrame* frame);
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return frame_ ? frame_->getTexture() : nullptr; }
    // By name: false, with the picture left as it was, when it cannot be found.
    bool setTexture(const std::string& fileName);
    bool setSpriteFrame(const std::string& frameName);

    void setFlippedX(bool flip) { flipX_ = flip; }
    void setFlippedY(bool flip) { flipY_ = flip; }
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }
    void setBlendMode(BlendMode mode) { blend_ = mode; }

    void draw(RenderContext& context) override;

private:
    RefPtr<SpriteFrame> frame_;
    bool flipX_ = false, flipY_ = false;
    BlendMode blend_ = BlendMode::Alpha;
};

}  // namespace qv
