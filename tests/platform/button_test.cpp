// Buttons: touch phases, what counts as a hit, dimmed and disabled states,
// and the picture each state shows.
#include "platform/scene/button.h"

#include <gtest/gtest.h>

#include "platform/render/scene_renderer.h"
#include "platform/runtime/director.h"
#include "platform/scene/scene.h"
#include "resource_fixtures.h"

namespace qv {
namespace {

// The fixture writes three pictures of the same size and starts a scene, so a test only adds
// buttons, sends touches and renders. Touches go through the real dispatcher, and the listener set
// in `addButton` appends what it hears to `heard`. Drawing goes to a recording backend whose quads
// can be inspected. `heard` keeps growing over a test, so a test with several parts clears it
// between them.
class ButtonTest : public test::ResourceTest {
protected:
    void SetUp() override {
        ResourceTest::SetUp();
        test::writeSolidPng(file("normal.png"), 100, 40, {0, 200, 0, 255});
        test::writeSolidPng(file("pressed.png"), 100, 40, {0, 100, 0, 255});
        test::writeSolidPng(file("disabled.png"), 100, 40, {90, 90, 90, 255});
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
    }

    // A button centred at (200, 300) covering 150..250 × 280..320, recording what it hears.
    Button* addButton(Node* parent, const std::string& pressed = "", const std::string& disabled = "") {
        Button* b = Button::create(file("normal.png"), pressed, disabled);
        EXPECT_NE(b, nullptr);
        b->setPosition(200, 300);
        // A later call to `addTouchEventListener` takes this listener's place, which the test of
        // the self-removing button relies on: with both active, `heard` would get Began twice.
        b->addTouchEventListener([this, b](Ref* sender, TouchEventType type) {
            EXPECT_EQ(sender, b);
            heard.push_back(type);
        });
        parent->addChild(b);
        return b;
    }

    // Renders directly instead of stepping the Director, so no game time passes and a held touch
    // stays held. The scene must draw exactly one quad. The returned reference points into
    // `backend.quads`, which the next call clears, so copy what has to outlast it.
    const test::DrawnQuad& drawnButton() {
        backend.quads.clear();
        renderScene(scene, backend, Size(450, 800));
        EXPECT_EQ(backend.quads.size(), 1u);
        return backend.quads.front();
    }

    // Not an owning pointer: the Director keeps the running scene alive.
    Scene* scene = nullptr;
    std::vector<TouchEventType> heard;
    test::RecordingBackend backend;
};

using T = TouchEventType;

// (160, 290) and (240, 310) lie inside 150..250 × 280..320, while (400, 310) does not. The touch
// belongs to the button from Began on, so the move outside is still reported, making three Moved
// in total. Where the finger lifts decides between Ended and Cancelled.
TEST_F(ButtonTest, ReportsEveryPhaseOfATouchThatBeganOnIt) {
    Button* button = addButton(scene);
    touchBegin({160, 290});
    EXPECT_TRUE(button->isHighlighted());
    touchMove({240, 310});
    touchMove({400, 310});  // dragged off: no longer highlighted
    EXPECT_FALSE(button->isHighlighted());
    touchMove({200, 300});
    touchEnd({200, 300});
    EXPECT_EQ(heard, (std::vector<T>{T::Began, T::Moved, T::Moved, T::Moved, T::Ended}));
    EXPECT_FALSE(button->isHighlighted());

    heard.clear();
    touchBegin({200, 300});
    touchEnd({10, 10});  // released elsewhere
    EXPECT_EQ(heard, (std::vector<T>{T::Began, T::Cancelled}));
}

TEST_F(ButtonTest, HitsOnlyItsVisibleArea) {
    Node* holder = Node::create();
    scene->addChild(holder);
    Button* button = addButton(holder);
    int below = 0;  // what a listener under the button gets
    auto* under = EventListenerTouchOneByOne::create();
    under->onTouchBegan = [&](Touch*, Event*) { return ++below, true; };
    // The button's own listener is asked before this one, so `below` rises only when the button
    // lets the touch pass.
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(under, 1);

    // The box is 100 × 40 about (200, 300). A quarter turn makes it 180..220 × 250..350, so (200,
    // 340) hits and (240, 300) misses. Scale 2 makes it 100..300 × 260..340, which takes in (110,
    // 300). At scale 0 no area is left, and (60, 30) is a telling point: it would count as inside
    // if it were mistaken for a position in the button's own 100 × 40 space.
    const struct {
        const char* label;
        std::function<void()> arrange;
        Vec2 at;
        bool hits;
    } cases[] = {
        {"inside", [] {}, {150, 280}, true},
        {"outside", [] {}, {260, 300}, false},
        {"hidden", [&] { button->setVisible(false); }, {200, 300}, false},
        {"hidden ancestor", [&] { holder->setVisible(false); }, {200, 300}, false},
        {"turned a quarter", [&] { button->setRotation(90); }, {200, 340}, true},
        {"turned, outside", [&] { button->setRotation(90); }, {240, 300}, false},
        {"scaled", [&] { button->setScale(2); }, {110, 300}, true},
        {"scaled to nothing", [&] { button->setScale(0); }, {60, 30}, false},
        {"flattened", [&] { button->setScale(1, 0); }, {200, 300}, false},
        {"clipped away",
         [&] {
             // The holder sits at the origin, so it clips to 0..200 × 0..300. The button reaches x
             // = 250, but its part beyond 200 is cut off, and (220, 300) with it.
             holder->setContentSize(Size(200, 300));
             holder->setClippingToBounds(true);
         },
         {220, 300},
         false},
        {"inside the clip",
         [&] {
             // (180, 300) lies on the upper edge of the same clip area, so this case also fixes
             // that the edge counts as inside.
             holder->setContentSize(Size(200, 300));
             holder->setClippingToBounds(true);
         },
         {180, 300},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Undo what the previous case arranged, since the cases share one button and one holder.
        // The holder's content size is left as it is; both clip cases set it themselves.
        button->setVisible(true), holder->setVisible(true);
        button->setRotation(0), button->setScale(1);
        holder->setClippingToBounds(false);
        c.arrange();
        heard.clear();
        below = 0;
        // The geometry is asked directly first, then the same point is tapped, so `hitTest` and
        // the dispatcher's path must agree.
        EXPECT_EQ(button->hitTest(c.at), c.hits);
        tap(c.at);
        EXPECT_EQ(heard.empty(), !c.hits);
        EXPECT_EQ(below, c.hits ? 0 : 1);  // a claimed touch is swallowed
    }
}

TEST_F(ButtonTest, TheTopmostOfOverlappingButtonsTakesTheTouch) {
    addButton(scene);  // the lower one
    int upperHeard = 0;
    Button* upper = Button::create(file("normal.png"));
    // Covers 170..270 × 280..320, so (200, 300) lies on both buttons and the z order has to
    // decide.
    upper->setPosition(220, 300);
    // Adds one for Began and nothing for other phases, so a full tap counts once.
    upper->addTouchEventListener([&](Ref*, TouchEventType type) { upperHeard += type == T::Began; });
    scene->addChild(upper, 1);
    tap({200, 300});
    EXPECT_EQ(upperHeard, 1);
    EXPECT_TRUE(heard.empty());
    upper->setEnabled(false);  // a disabled button lets the touch through
    tap({200, 300});
    EXPECT_EQ(upperHeard, 1);
    EXPECT_EQ(heard, (std::vector<T>{T::Began, T::Ended}));
}

// Brightness changes only the look, while being enabled decides about touches. Brightness is
// restored before disabling, so the silence at the end can come only from `setEnabled(false)`.
TEST_F(ButtonTest, DimmedButtonsStillHearTouchesAndDisabledOnesDoNot) {
    Button* button = addButton(scene);
    button->setBright(false);
    tap({200, 300});
    EXPECT_EQ(heard, (std::vector<T>{T::Began, T::Ended}));
    heard.clear();
    button->setBright(true);
    button->setEnabled(false);
    tap({200, 300});
    EXPECT_TRUE(heard.empty());
}

TEST_F(ButtonTest, EachStateShowsItsPicture) {
    Button* button = addButton(scene, file("pressed.png"), file("disabled.png"));
    TextureCache* textures = TextureCache::getInstance();
    // Textures are compared by their cache entry, which tells which file was drawn without looking
    // at colours.
    EXPECT_EQ(drawnButton().texture, textures->getTextureForKey(file("normal.png")));
    // The touch is held while drawing, because the pressed picture shows only during the
    // highlight.
    touchBegin({200, 300});
    EXPECT_EQ(drawnButton().texture, textures->getTextureForKey(file("pressed.png")));
    touchEnd({200, 300});
    button->setBright(false);
    EXPECT_EQ(drawnButton().texture, textures->getTextureForKey(file("disabled.png")));
    // The picture fills the button's size.
    button->setContentSize(Size(50, 20));
    // 50 × 20 about (200, 300) spans 175..225 × 290..310, hence the left edge at 175 and the top
    // at 310.
    const test::DrawnQuad& q = drawnButton();
    EXPECT_FLOAT_EQ(q.vertices[test::cornerVertex(q, false, false)].x, 175);
    EXPECT_FLOAT_EQ(q.vertices[test::cornerVertex(q, true, true)].y, 310);
}

TEST_F(ButtonTest, WithoutStatePicturesTheNormalOneIsShaded) {
    Button* button = addButton(scene);
    // White vertices leave the picture's own colours unchanged; shading shows up as smaller
    // values.
    EXPECT_EQ(drawnButton().vertices[0].color, (Color4B{255, 255, 255, 255}));
    touchBegin({200, 300});
    // Copied by value, because the next `drawnButton` call clears the quads this colour comes
    // from.
    Color4B pressed = drawnButton().vertices[0].color;
    touchEnd({200, 300});
    button->setEnabled(false);
    Color4B disabled = drawnButton().vertices[0].color;
    EXPECT_EQ(drawnButton().texture, TextureCache::getInstance()->getTextureForKey(file("normal.png")));
    EXPECT_LT(pressed.r, 255);
    EXPECT_LT(disabled.r, pressed.r);
}

TEST_F(ButtonTest, ACallbackMayRemoveTheButton) {
    Button* button = addButton(scene);
    button->addTouchEventListener([&](Ref*, TouchEventType type) {
        heard.push_back(type);
        // This drops the last reference while the button is still handling its own touch, so the
        // button has to survive until its callback returns. Afterwards nobody is left to hear the
        // end of the touch.
        button->removeFromParent();
    });
    Director::getInstance()->step(0);  // only the scene holds the button now
    touchBegin({200, 300});
    touchEnd({200, 300});
    EXPECT_EQ(heard, (std::vector<T>{T::Began}));
}

TEST_F(ButtonTest, ARemovedAndReaddedButtonHearsTouchesAgain) {
    // The RefPtr keeps the button alive while it has no parent; without it, removal could destroy
    // it before it is added back.
    RefPtr<Button> button = addButton(scene);
    button->removeFromParent();
    tap({200, 300});
    EXPECT_TRUE(heard.empty());
    scene->addChild(button.get());
    tap({200, 300});
    EXPECT_EQ(heard, (std::vector<T>{T::Began, T::Ended}));
}

TEST_F(ButtonTest, MissingPicturesAreReported) {
    EXPECT_EQ(Button::create("ui/no_such_button.png"), nullptr);
    EXPECT_TRUE(logged("TextureCache: picture 'ui/no_such_button.png' not found"));
    Button* button = Button::create(file("normal.png"));
    ASSERT_NE(button, nullptr);
    // A failed load for one state reports false and leaves the button usable, still at the normal
    // picture's size.
    EXPECT_FALSE(button->loadTexturePressed("no_frame.png", PictureSource::Frame));
    EXPECT_TRUE(logged("SpriteFrameCache: no frame named 'no_frame.png'"));
    EXPECT_EQ(button->getContentSize(), Size(100, 40));
}

TEST_F(ButtonTest, TitleSitsInTheMiddle) {
    Button* button = addButton(scene);
    button->setTitleText("Play");
    ASSERT_NE(button->getTitleLabel(), nullptr);
    EXPECT_EQ(button->getTitleText(), "Play");
    // The title's position is in the button's own space: half of 100 × 40 is (50, 20), and after
    // resizing to 60 × 30 it is (30, 15).
    EXPECT_EQ(button->getTitleLabel()->getPosition(), Vec2(50, 20));
    button->setTitleColor({255, 0, 0});
    // Changing the font must keep the text and the colour. The label is fetched anew for every
    // check, so the test does not depend on it staying the same object.
    button->setTitleFontName("fonts/other.ttf");
    EXPECT_EQ(button->getTitleText(), "Play");
    EXPECT_EQ(button->getTitleLabel()->getStyle().fontFile, "fonts/other.ttf");
    EXPECT_EQ(button->getTitleLabel()->getColor(), (Color3B{255, 0, 0}));
    button->setContentSize(Size(60, 30));
    EXPECT_EQ(button->getTitleLabel()->getPosition(), Vec2(30, 15));
}

}  // namespace
}  // namespace qv
