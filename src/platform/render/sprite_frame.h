// A picture's place in a texture: the region (in the texture's units, which
// are its pixels unless it came from a denser picture set), whether
// it is stored turned a quarter clockwise, and how the trimmed region sits
// in the picture's original size (offset of the region's centre from the
// original's centre, y up).
#pragma once

#include "platform/base/geometry.h"
#include "platform/base/ref.h"
#include "platform/render/texture.h"

namespace qv {

class SpriteFrame : public Ref {
public:
    // `rect` is the upright size at its place in the texture.
    static SpriteFrame* create(Texture2D* texture, const Rect& rect, bool rotated, Vec2 offset,
                               Size originalSize);
    // The whole texture as one frame.
    static SpriteFrame* create(Texture2D* texture);
    bool init(Texture2D* texture, const Rect& rect, bool rotated, Vec2 offset, Size originalSize);

    Texture2D* getTexture() const { return texture_.get(); }
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    Vec2 getOffset() const { return offset_; }
    Size getOriginalSize() const { return originalSize_; }
    // The region in 0..1 texture coordinates as it lies in the texture
    // (width and height exchanged for rotated frames).
    Rect textureRegion() const;

private:
    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

}  // namespace qv
