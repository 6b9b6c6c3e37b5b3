// A picture that fills its content size: a layout's "image" and anything
// that must be stretched to a given size. Its size follows the picture
// until a size is set. A missing picture gives a log line and leaves the
// picture as it was. Anchored at its centre. Depends on the caches.
#pragma once

#include <string>

#include "platform/render/sprite_frame_cache.h"
#include "platform/scene/node.h"

namespace qv {

class ImageView : public Node {
public:
    static ImageView* create();
    // Null (and a log line) when the picture cannot be found.
    static ImageView* create(const std::string& name, PictureSource source = PictureSource::File);
    bool init() override;
    bool init(const std::string& name, PictureSource source);

    bool loadTexture(const std::string& name, PictureSource source = PictureSource::File);
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }

    void setContentSize(const Size& size) override;
    void draw(RenderContext& context) override;

private:
    RefPtr<SpriteFrame> frame_;
    bool sized_ = false;
};

}  // namespace qv
