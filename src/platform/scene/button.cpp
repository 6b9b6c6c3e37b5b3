/*
 * Turns touches into button presses and draws the picture that fits the current state. Entering
 * the scene registers a touch listener whose handlers update highlighted_ and pass each phase to
 * the callback; cleanup drops it, so that a later onEnter registers a new one. draw picks its
 * picture from the state flags and shades the normal one where the state has none of its own. The
 * normal picture sets the content size until a caller does, and the title is centred again when
 * either happens.
 */
#include "platform/scene/button.h"

#include "platform/render/render_context.h"
#include "platform/runtime/director.h"
#include "platform/runtime/events.h"

namespace qv {
namespace {

// The looks a button has without a picture of its own for them.
constexpr float kPressedShade = 0.78f;
constexpr float kDisabledShade = 0.5f;

// Scales the three channels and drops the fraction: 255 at a shade of 0.5 becomes 127.
Color3B shaded(const Color3B& c, float shade) {
    auto f = [shade](uint8_t v) { return static_cast<uint8_t>(static_cast<float>(v) * shade); };
    return {f(c.r), f(c.g), f(c.b)};
}

}  // namespace

Button* Button::create() {
    return createAutoreleased<Button>();
}

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       PictureSource source) {
    return createAutoreleased<Button>(normal, pressed, disabled, source);
}

bool Button::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Button::init(const std::string& normal, const std::string& pressed, const std::string& disabled,
                  PictureSource source) {
    init();
    // Only the normal picture decides the result: the button is still made when one of the other
    // two cannot be found.
    bool found = loadTextureNormal(normal, source);
    loadTexturePressed(pressed, source);
    loadTextureDisabled(disabled, source);
    return found;
}

bool Button::load(RefPtr<SpriteFrame>& slot, const std::string& name, PictureSource source) {
    if (name.empty()) {
        slot.reset();
        return true;
    }
    SpriteFrame* frame = findPicture(name, source);
    if (frame) slot = frame;
    return frame != nullptr;
}

bool Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          PictureSource source) {
    bool ok = loadTextureNormal(normal, source);
    // The load stands before ok in the condition, so an earlier failure does not keep the
    // remaining pictures from loading.
    ok = loadTexturePressed(pressed, source) && ok;
    return loadTextureDisabled(disabled, source) && ok;
}

bool Button::loadTextureNormal(const std::string& name, PictureSource source) {
    if (!load(normal_, name, source)) return false;
    if (normal_ && !sized_) {
        // Calls the base version, because Button's own setContentSize would set sized_ and stop
        // later pictures from sizing the button.
        Node::setContentSize(normal_->getOriginalSize());
        if (title_) title_->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    }
    return true;
}

bool Button::loadTexturePressed(const std::string& name, PictureSource source) {
    return load(pressed_, name, source);
}

bool Button::loadTextureDisabled(const std::string& name, PictureSource source) {
    return load(disabled_, name, source);
}

void Button::setEnabled(bool enabled) {
    enabled_ = enabled;
    // Without this, a button disabled while held and then enabled again would show its pressed
    // look until the next touch event.
    if (!enabled) highlighted_ = false;
}

void Button::setSwallowTouches(bool swallow) {
    swallow_ = swallow;
    if (listener_) listener_->setSwallowTouches(swallow);
}

// Made on first use, so a button without a title has no Label child. title_ is a plain pointer, so
// it must be cleared whenever the child is removed, as setTitleFontName does.
Label* Button::title() {
    if (!title_) {
        title_ = createAutoreleased<Label>("", titleStyle_);
        title_->setPosition(getContentSize().width / 2, getContentSize().height / 2);
        addChild(title_, 1);
    }
    return title_;
}

void Button::setTitleText(const std::string& text) {
    title()->setString(text);
}

void Button::setTitleFontName(const std::string& fontFile) {
    titleStyle_.fontFile = fontFile;
    if (!title_) return;
    // A label's font is fixed when it is made: make it again, keeping its text and colour.
    std::string text = title_->getString();
    Color3B color = title_->getColor();
    // The button's reference may be the last one, so the text and colour are copied out before
    // this.
    removeChild(title_);
    title_ = nullptr;
    title()->setString(text);
    title_->setColor(color);
}

void Button::setTitleFontSize(float size) {
    titleStyle_.fontSize = size;
    title()->setFontSize(size);
}

void Button::setTitleColor(const Color3B& color) {
    title()->setColor(color);
}

bool Button::hitTest(Vec2 worldPoint) const {
    // Scaled to nothing (popping in from scale 0, say): no area to press, though the inverse of
    // its collapsed transform would take every point as its own.
    AffineTransform toWorld = nodeToWorldTransform();
    if (toWorld.a * toWorld.d - toWorld.b * toWorld.c == 0) return false;
    Rect own(Vec2(), getContentSize());
    if (!own.containsPoint(convertToNodeSpace(worldPoint))) return false;
    for (const Node* n = this; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
        if (n->isClippingToBounds() &&
            !Rect(Vec2(), n->getContentSize()).containsPoint(n->convertToNodeSpace(worldPoint))) {
            return false;
        }
    }
    return true;
}

void Button::setContentSize(const Size& size) {
    sized_ = true;
    Node::setContentSize(size);
    if (title_) title_->setPosition(size.width / 2, size.height / 2);
}

void Button::onEnter() {
    Node::onEnter();
    if (!listener_) listen();
}

void Button::cleanup() {
    Node::cleanup();  // takes the listener off the dispatcher
    // onEnter listens only when listener_ is empty, so the reset is what lets a button that is
    // added again hear touches. An exit without cleanup keeps the listener, merely paused.
    listener_.reset();
    highlighted_ = false;
}

void Button::listen() {
    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(swallow_);
    // A callback may remove the button; keep it alive until the handler returns.
    auto report = [this](TouchEventType type) {
        RefPtr<Button> keep(this);
        if (callback_) callback_(this, type);
    };
    listener_->onTouchBegan = [this, report](Touch* touch, Event*) {
        if (!enabled_ || !hitTest(touch->getLocation())) return false;
        // The flag changes before the callback runs, so isHighlighted already gives the new state
        // there; the other handlers keep the same order.
        highlighted_ = true;
        report(TouchEventType::Began);
        return true;
    };
    listener_->onTouchMoved = [this, report](Touch* touch, Event*) {
        // Sliding off the button drops the highlight and sliding back restores it; the touch stays
        // claimed either way.
        highlighted_ = enabled_ && hitTest(touch->getLocation());
        report(TouchEventType::Moved);
    };
    listener_->onTouchEnded = [this, report](Touch* touch, Event*) {
        // Where the touch lifts decides the phase: off the button it is reported as Cancelled.
        // This is tested before the callback, which may move or hide the button.
        bool inside = hitTest(touch->getLocation());
        highlighted_ = false;
        report(inside ? TouchEventType::Ended : TouchEventType::Cancelled);
    };
    listener_->onTouchCancelled = [this, report](Touch*, Event*) {
        highlighted_ = false;
        report(TouchEventType::Cancelled);
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_.get(),
                                                                                          this);
}

void Button::draw(RenderContext& context) {
    // Dimming wins over the highlight, so a button that is not bright shows no pressed look even
    // while it is held.
    bool dimmed = !bright_ || !enabled_;
    SpriteFrame* picture = normal_.get();
    Color3B tint = context.color();
    if (dimmed) {
        if (disabled_)
            picture = disabled_.get();
        else
            tint = shaded(tint, kDisabledShade);
    } else if (highlighted_) {
        if (pressed_)
            picture = pressed_.get();
        else
            tint = shaded(tint, kPressedShade);
    }
    if (!picture) return;
    // The tint goes into a draw state of its own, so the caller's context keeps its colour.
    DrawItem look{this, context.world(), context.opacity(), tint};
    RenderContext shadedContext(context.backend(), look);
    shadedContext.drawFrame(*picture, Rect(Vec2(), getContentSize()), false, false);
}

}  // namespace qv
