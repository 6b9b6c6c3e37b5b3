/*
 * Holds one picture and draws it stretched over the node's content size. A load replaces the
 * picture only once the new one is found, and sizes the node to it unless a size was set.
 */
#include "platform/scene/image_view.h"

#include "platform/render/render_context.h"

namespace qv {

ImageView* ImageView::create() {
    return createAutoreleased<ImageView>();
}

ImageView* ImageView::create(const std::string& name, PictureSource source) {
    return createAutoreleased<ImageView>(name, source);
}

bool ImageView::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool ImageView::init(const std::string& name, PictureSource source) {
    init();
    return loadTexture(name, source);
}

bool ImageView::loadTexture(const std::string& name, PictureSource source) {
    SpriteFrame* frame = findPicture(name, source);
    if (!frame) return false;
    frame_ = frame;
    // The base version leaves sized_ false, so the next picture can size the node again.
    if (!sized_) Node::setContentSize(frame->getOriginalSize());
    return true;
}

void ImageView::setContentSize(const Size& size) {
    sized_ = true;
    Node::setContentSize(size);
}

void ImageView::draw(RenderContext& context) {
    if (frame_) context.drawFrame(*frame_, Rect(Vec2(), getContentSize()), false, false);
}

}  // namespace qv
