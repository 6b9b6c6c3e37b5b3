/*
 * Goes through the items in drawOrder's sequence, and tells the backend about a clip when it
 * differs from the one set for the item before.
 */
#include "platform/render/scene_renderer.h"

#include "platform/render/render_context.h"
#include "platform/scene/node.h"

namespace qv {

void renderScene(Node* root, RenderBackend& backend, Size canvas) {
    backend.beginFrame(canvas);
    std::optional<Rect> clip;
    for (const DrawItem& item : drawOrder(root, false)) {
        if (item.clip != clip) {
            clip = item.clip;
            backend.setClip(clip);
        }
        RenderContext context(backend, item);
        item.node->draw(context);
    }
    // Leaves no clip set once drawing ends.
    if (clip) backend.setClip(std::nullopt);
    backend.endFrame();
}

}  // namespace qv
