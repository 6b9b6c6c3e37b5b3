// A push button for menus and dialogs: normal, pressed and disabled
// pictures (files or atlas frames) drawn to fill its content size, an
// optional title, and one touch callback that hears every phase. It claims
// a touch that begins on its visible area — itself and every ancestor
// visible, inside any clipping ancestor — and swallows it. A dimmed (not
// bright) button shows its disabled look but still hears touches; a
// disabled one shows that look and hears none. Without a pressed or
// disabled picture it shows the normal one darkened or greyed.
// Depends on the caches, Label and the event dispatcher.
#pragma once

#include <functional>
#include <string>

#include "platform/render/sprite_frame_cache.h"
#include "platform/scene/label.h"
#include "platform/scene/node.h"

namespace qv {

class EventListenerTouchOneByOne;

enum class TouchEventType { Began, Moved, Ended, Cancelled };

class Button : public Node {
public:
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;

    static Button* create();
    // Null (and a log line) when the normal picture cannot be found; the
    // other two may be "" for none.
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "", PictureSource source = PictureSource::File);
    bool init() override;
    bool init(const std::string& normal, const std::string& pressed, const std::string& disabled,
              PictureSource source);

    // Each false, with that picture left as it was, when it cannot be found;
    // "" removes it. The normal picture also gives the button its size
    // unless a size was set.
    bool loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      PictureSource source = PictureSource::File);
    bool loadTextureNormal(const std::string& name, PictureSource source = PictureSource::File);
    bool loadTexturePressed(const std::string& name, PictureSource source = PictureSource::File);
    bool loadTextureDisabled(const std::string& name, PictureSource source = PictureSource::File);

    void setBright(bool bright) { bright_ = bright; }
    bool isBright() const { return bright_; }
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // True while a touch it claimed is held down on it.
    bool isHighlighted() const { return highlighted_; }
    void setSwallowTouches(bool swallow);

    void addTouchEventListener(TouchCallback callback) { callback_ = std::move(callback); }

    void setTitleText(const std::string& text);
    std::string getTitleText() const { return title_ ? title_->getString() : std::string(); }
    void setTitleFontName(const std::string& fontFile);
    void setTitleFontSize(float size);
    void setTitleColor(const Color3B& color);
    Label* getTitleLabel() const { return title_; }

    // Whether a canvas point would press the button.
    bool hitTest(Vec2 worldPoint) const;

    void setContentSize(const Size& size) override;
    void onEnter() override;
    void cleanup() override;
    void draw(RenderContext& context) override;

private:
    bool load(RefPtr<SpriteFrame>& slot, const std::string& name, PictureSource source);
    void listen();
    Label* title();

    RefPtr<SpriteFrame> normal_, pressed_, disabled_;
    TouchCallback callback_;
    RefPtr<EventListenerTouchOneByOne> listener_;
    Label* title_ = nullptr;  // a child
    TextStyle titleStyle_;
    bool bright_ = true;
    bool enabled_ = true;
    bool highlighted_ = false;
    bool swallow_ = true;
    bool sized_ = false;  // a size was set, so pictures no longer size the button
};

}  // namespace qv
