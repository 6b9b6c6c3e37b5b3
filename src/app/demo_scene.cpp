/*
 * Builds the opening screen: a title circled by sparkles, a row of bobbing gems and a scrolling
 * list of levels. The gems, stars, panels and background are computed pixel by pixel in memory
 * through one painting helper, while the fonts, the particles and the music come from files. The
 * list reads the player's progress once, while it is being built, so a later win shows only in a
 * newly created scene. Tapping an open level replaces this scene with that level's board.
 */
#include "app/demo_scene.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "app/board_window.h"
#include "platform/action/composite.h"
#include "platform/action/ease.h"
#include "platform/action/instant.h"
#include "platform/action/tweens.h"
#include "platform/render/texture_cache.h"
#include "platform/runtime/application.h"
#include "platform/runtime/director.h"
#include "platform/scene/button.h"
#include "platform/scene/label.h"
#include "platform/scene/particle_system.h"
#include "platform/scene/scroll_view.h"
#include "platform/scene/sprite.h"
#include "services/sound_manager.h"
#include "services/user_data.h"

using namespace qv;

namespace {
const char* const kFont = "fonts/Comfortaa-Bold.ttf";
// The gem drawing, the atlas and its frames all take their size from this value.
constexpr int kGemSide = 64;
const Color4B kGemColours[] = {
    {232, 62, 74, 255}, {250, 178, 40, 255}, {74, 196, 92, 255}, {60, 132, 232, 255}, {170, 84, 222, 255}};

// Paints a picture pixel by pixel; `shade` returns straight-alpha RGBA for each pixel centre.
Texture2D* paint(int w, int h, const std::function<Color4B(float x, float y)>& shade) {
    // Four bytes a pixel, row after row: in a picture 4 wide, pixel (2, 1) starts at byte (1 * 4 +
    // 2) * 4 = 24.
    std::vector<uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            Color4B c = shade(x + 0.5f, y + 0.5f);
            uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    }
    return Texture2D::create(w, h, std::move(px));
}

// Goes from a at t = 0 to b at t = 1. Clamping t keeps the result between the two, so callers may
// pass sums above 1 without overflowing a byte. Fractions are cut off: mix(52, 18, 0.5) is 35.
uint8_t mix(uint8_t a, uint8_t b, float t) {
    return static_cast<uint8_t>(a + (b - a) * std::clamp(t, 0.0f, 1.0f));
}

// A round gem: lit from the top left, a rim, a soft highlight, anti-aliased edge.
Color4B gemPixel(Color4B base, float x, float y) {
    // The radius is 30 in a 64-pixel cell. The 2 pixels left on each side give the smoothed edge
    // room and keep neighbouring gems in the atlas apart.
    float r = kGemSide / 2.0f - 2;
    float dx = x - kGemSide / 2.0f, dy = y - kGemSide / 2.0f;
    float d = std::sqrt(dx * dx + dy * dy);
    // Coverage falls from 1 to 0 over one pixel around the radius: 1 at distance 29.5, 0.5 at 30
    // and 0 at 30.5.
    float edge = std::clamp(r - d + 0.5f, 0.0f, 1.0f);
    // Brightest at 10.5 pixels left of the centre and 12 above it, fading to 0 about 38 pixels
    // from there.
    float light = std::clamp(
        1.0f - ((dx + r * 0.35f) * (dx + r * 0.35f) + (dy + r * 0.4f) * (dy + r * 0.4f)) / (r * r * 1.6f),
        0.0f, 1.0f);
    // The 0.4 is the ambient part. A channel of 200 is mixed from 100 upwards: 140 where no light
    // falls, and the full 200 once light reaches 0.6.
    Color4B c{mix(base.r / 2, base.r, 0.4f + light), mix(base.g / 2, base.g, 0.4f + light),
              mix(base.b / 2, base.b, 0.4f + light), static_cast<uint8_t>(255 * edge)};
    if (d > r - 3) c = {mix(c.r, 255, 0.25f), mix(c.g, 255, 0.25f), mix(c.b, 255, 0.25f), c.a};
    float hx = dx + r * 0.3f, hy = dy + r * 0.38f;
    // The factor 2.2 flattens the highlight: it reaches 9.6 pixels sideways but only about 6.5 up
    // and down.
    float spot = std::clamp(1.0f - std::sqrt(hx * hx + hy * hy * 2.2f) / (r * 0.32f), 0.0f, 1.0f);
    // Alpha stays as the edge set it, so the highlight cannot spill outside the gem.
    return {mix(c.r, 255, spot), mix(c.g, 255, spot), mix(c.b, 255, spot), c.a};
}

// One atlas holding every gem, so all gems draw in one batch.
std::vector<SpriteFrame*> gemFrames() {
    // Must match the number of entries in kGemColours, which is indexed up to count - 1.
    constexpr int count = 5;
    Texture2D* atlas = paint(kGemSide * count, kGemSide, [](float x, float y) {
        // The column picks the gem: x = 63.5 belongs to gem 0 and x = 64.5 to gem 1. Subtracting
        // the cell's left edge then gives gemPixel coordinates within its own cell.
        int i = std::min(count - 1, static_cast<int>(x) / kGemSide);
        return gemPixel(kGemColours[i], x - static_cast<float>(i * kGemSide), y);
    });
    std::vector<SpriteFrame*> frames;
    for (int i = 0; i < count; ++i) {
        frames.push_back(SpriteFrame::create(atlas,
                                             Rect(static_cast<float>(i * kGemSide), 0, kGemSide, kGemSide),
                                             false, Vec2(), Size(kGemSide, kGemSide)));
    }
    return frames;
}

Sprite* background(Size visible) {
    Texture2D* gradient = paint(4, 256, [](float, float y) {
        float t = y / 256;
        return Color4B{mix(52, 18, t), mix(34, 20, t), mix(110, 52, t), 255};
    });
    Sprite* bg = Sprite::createWithTexture(gradient);
    bg->setPosition(visible.width / 2, visible.height / 2);
    // The extra scale lets the gradient overlap the window's edges, so no gap shows there: at a
    // width of 480 it becomes (120 + 2) * 4 = 488 wide.
    bg->setScale(visible.width / 4 + 2, visible.height / 256 + 0.1f);
    return bg;
}

// Both sides must be at least twice the radius, 36, or the clamps below would get a lower bound
// above the upper one. The smallest panel here is a list row, 54 high.
Node* roundedPanel(Size size, Color4B fill) {
    float radius = 18;
    Texture2D* texture =
        paint(static_cast<int>(size.width), static_cast<int>(size.height), [=](float x, float y) {
            // The nearest point of the rectangle inset by the radius. Along a straight side the
            // distance to it is at most 17.5, which is fully opaque; in the corner pixel it is
            // about 24.7, which is clear.
            float cx = std::clamp(x, radius, size.width - radius),
                  cy = std::clamp(y, radius, size.height - radius);
            float d = std::hypot(x - cx, y - cy);
            float a = std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
            return Color4B{fill.r, fill.g, fill.b, static_cast<uint8_t>(fill.a * a)};
        });
    Sprite* panel = Sprite::createWithTexture(texture);
    // Callers place a panel by its lower left corner.
    panel->setAnchorPoint(Vec2(0, 0));
    return panel;
}

ParticleConfig sparkleTrail() {
    ParticleConfig c;
    // Room to spare: 110 particles a second living 1.2 seconds at the longest make about 132 at
    // once.
    c.maxParticles = 200;
    c.emissionRate = 110;
    c.duration = -1;
    c.life = 0.9f, c.lifeVar = 0.3f;
    c.angle = 90, c.angleVar = 180;
    c.speed = 14, c.speedVar = 10;
    c.gravityY = -20;
    c.sourceVarX = c.sourceVarY = 3;
    c.startSize = 22, c.startSizeVar = 8;
    c.endSize = 4;
    c.startColor = {1, 0.92f, 0.55f, 1};
    c.startColorVar = {0, 0.08f, 0.25f, 0};
    c.endColor = {1, 0.55f, 0.85f, 0};
    c.additive = true;
    return c;
}

void addGems(Node* parent, Size visible) {
    std::vector<SpriteFrame*> frames = gemFrames();
    for (std::size_t i = 0; i < frames.size(); ++i) {
        Sprite* gem = Sprite::createWithSpriteFrame(frames[i]);
        // Centres the row on the third of five gems, with offsets from -156 to 156.
        float x = visible.width / 2 + (static_cast<float>(i) - 2) * 78;
        gem->setPosition(x, visible.height - 215);
        parent->addChild(gem);
        // Each gem starts its bob a little after its left neighbour: a wave along the row.
        gem->runAction(Sequence::create(
            {DelayTime::create(0.12 * static_cast<double>(i)), CallFunc::create([](Node* n) {
                 // The endless bob is started from a callback because an action that never
                 // finishes cannot be a step of the Sequence, and the delay must run only once.
                 // The two moves cancel out, so a gem does not drift. The fifth gem starts after
                 // 0.48 seconds.
                 auto* up = Ease::create(MoveBy::create(0.6, Vec2(0, 12)), Easing::SineInOut);
                 auto* down = Ease::create(MoveBy::create(0.6, Vec2(0, -12)), Easing::SineInOut);
                 n->runAction(RepeatForever::create(Sequence::create({up, down})));
             })}));
        if (i == 2) {
            gem->setScale(1.15f);
            gem->runAction(RepeatForever::create(RotateBy::create(4, 360)));
        }
    }
}

void addTrail(Node* parent, Vec2 centre) {
    // The emitter circles the title on a flattened orbit; world-space particles stay behind as a trail.
    Node* orbit = Node::create();
    orbit->setPosition(centre);
    // The squash sits on the parent and the turning on the child arm, so the ellipse stays level:
    // 185 units to each side and about 70 up and down. Scaling the arm itself would leave the path
    // a circle.
    orbit->setScale(1, 0.38f);
    parent->addChild(orbit, 5);
    Node* arm = Node::create();
    orbit->addChild(arm);
    ParticleSystem* trail = ParticleSystem::createWithConfig(
        sparkleTrail(), TextureCache::getInstance()->addImage("particle/spark.png"));
    trail->setPosition(185, 0);
    arm->addChild(trail);
    arm->runAction(RepeatForever::create(RotateBy::create(3, 360)));
}

// A five-pointed star pointing up, with edges smoothed by 4 samples a pixel.
Texture2D* starTexture(int side) {
    std::vector<Vec2> corners;
    for (int i = 0; i < 10; ++i) {
        float angle = -3.14159265f / 2 + static_cast<float>(i) * 3.14159265f / 5;  // rows grow downwards
        // Even corners are the tips and odd ones the notches: 12 and 4.8 pixels from the centre
        // for a side of 24. The centre lies slightly below the middle because the lower tips reach
        // less far down than the top one reaches up.
        float radius = side * (i % 2 ? 0.2f : 0.5f);
        corners.push_back(
            Vec2(side / 2.0f + radius * std::cos(angle), side * 0.53f + radius * std::sin(angle)));
    }
    auto inside = [&](float x, float y) {
        bool in = false;
        for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
            const Vec2 &a = corners[i], &b = corners[j];
            // Even-odd test: each edge crossed by a ray to the right flips the answer. A
            // horizontal edge fails the first comparison, so the division never has a zero
            // divisor.
            if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
        }
        return in;
    };
    return paint(side, side, [&](float x, float y) {
        int hits = 0;
        for (float dx : {-0.25f, 0.25f}) {
            for (float dy : {-0.25f, 0.25f}) hits += inside(x + dx, y + dy);
        }
        // Green falls from about 253 in the top row to 191 in the bottom one, turning yellow into
        // orange.
        auto shade = static_cast<uint8_t>(190 + 65 * (1 - y / static_cast<float>(side)));
        // Each sample inside the star adds a quarter of the opacity: two hits give 127.
        return Color4B{255, shade, 60, static_cast<uint8_t>(hits * 255 / 4)};
    });
}

void addStars(Node* parent, int count, Vec2 rightEdge) {
    // Painted on first use, then held by this reference for later rows and later scenes.
    static RefPtr<Texture2D> star;
    if (!star) star = starTexture(24);
    for (int i = 0; i < 3; ++i) {
        Sprite* s = Sprite::createWithTexture(star.get());
        // The last star ends at the right edge, and the centres lie 64, 38 and 12 units left of
        // it.
        s->setPosition(rightEdge.x - 12 - 26.0f * static_cast<float>(2 - i), rightEdge.y);
        // Stars not earned stay visible but faint: with a count of 2, the third is dimmed.
        if (i >= count) s->setOpacity(60);
        parent->addChild(s);
    }
}

// A row's state: won (its best stars), the one to play next, or not open yet.
void addLevelState(Node* content, int level, int next, float y, float right) {
    UserData* data = UserData::getInstance();
    // Both conditions are needed for stars. A level below `next` that is not marked open falls
    // through and shows "play".
    if (level < next && data->getLevelIsOpen(level)) {
        addStars(content, data->getLevelStar(level), Vec2(right, y));
        return;
    }
    bool playable = level <= next;
    Label* state = Label::createWithTTF(playable ? "play" : "locked", kFont, 20);
    state->setAnchorPoint(Vec2(1, 0.5f));
    state->setPosition(right, y);
    state->setColor(playable ? Color3B{255, 236, 160} : Color3B{190, 180, 220});
    content->addChild(state);
}

// The shipped levels; a tap on one that is open plays it.
ScrollView* levelList(Size visible) {
    // In a window 800 high the list is 380 high. Placed at 70, it ends at 450, well below the gem
    // row at 585.
    Size view(380, std::max(200.0f, visible.height - 420));
    const int levels = std::max(1, shippedLevelCount());
    constexpr float rowHeight = 64;
    ScrollView* list = ScrollView::create(view);
    // Never smaller than the view, so a short list still hangs from the top: three levels need 192
    // units but get the whole view height.
    list->setInnerContainerSize(
        Size(view.width, std::max(view.height, rowHeight * static_cast<float>(levels))));
    Node* content = list->getContainer();
    float top = list->getInnerContainerSize().height;
    std::vector<SpriteFrame*> frames = gemFrames();
    const int next = UserData::getInstance()->getNextLevel();
    for (int n = 1; n <= levels; ++n) {
        // The y axis points up, so rows count down from the top: in a content 640 high, level 1 is
        // centred at 608 and level 2 at 544.
        float y = top - rowHeight * static_cast<float>(n - 1) - rowHeight / 2;
        Size rowSize(view.width - 16, rowHeight - 10);
        Node* row = roundedPanel(rowSize, n % 2 ? Color4B{255, 255, 255, 40} : Color4B{255, 255, 255, 22});
        row->setPosition(8, y - rowSize.height / 2);
        content->addChild(row);
        Sprite* badge = Sprite::createWithSpriteFrame(frames[static_cast<std::size_t>(n % 5)]);
        badge->setScale(0.7f);
        badge->setPosition(44, y);
        content->addChild(badge);
        Label* name = Label::createWithTTF("Level " + std::to_string(n), kFont, 24);
        name->setAnchorPoint(Vec2(0, 0.5f));
        name->setPosition(84, y);
        content->addChild(name);
        addLevelState(content, n, next, y, view.width - 26);
        if (n == next) {
            // The level to play next sparkles, as on the level map.
            ParticleBatchNode* batch = ParticleBatchNode::create("", 500);
            batch->addChild(ParticleSystem::create("other/play_effect_particle_star.plist"));
            batch->setPosition(44, y);
            content->addChild(batch, 10);
        }
        // Levels after the next one get no button, which matches the "locked" label from
        // addLevelState.
        if (n > next) continue;
        // A tap, not a drag: the list cancels the touches of its rows once it scrolls.
        Button* tap = Button::create();
        tap->setContentSize(rowSize);
        tap->setPosition(row->getPosition());
        tap->addTouchEventListener([n](Ref*, TouchEventType type) {
            if (type != TouchEventType::Ended) return;
            // When no board can be made the list simply stays on screen.
            if (Scene* board = createBoardWindowScene(n)) Director::getInstance()->replaceScene(board);
        });
        content->addChild(tap);
    }
    list->setContentOffset(list->minContainerOffset());  // the first level at the top
    return list;
}
}  // namespace

Scene* createDemoScene() {
    Scene* scene = Scene::create();
    Size visible = Director::getInstance()->getVisibleSize();
    scene->addChild(background(visible), -1);

    Label* title = Label::createWithTTF("Quorvale", kFont, 64);
    title->enableOutline(Color4B{70, 20, 90, 255}, 3);
    title->setPosition(visible.width / 2, visible.height - 95);
    scene->addChild(title, 2);
    addTrail(scene, title->getPosition());
    addGems(scene, visible);

    ScrollView* list = levelList(visible);
    // 20 units larger than the list and set 10 lower and further left, which leaves an even border
    // of 10.
    Node* frame = roundedPanel(Size(list->getViewSize().width + 20, list->getViewSize().height + 20),
                               Color4B{12, 8, 36, 150});
    frame->setPosition((visible.width - list->getViewSize().width) / 2 - 10, 70 - 10);
    scene->addChild(frame);
    list->setPosition((visible.width - list->getViewSize().width) / 2, 70);
    scene->addChild(list, 1);

    Label* hint = Label::createWithTTF("Tap a level to play  ·  Esc quits", kFont, 18);
    hint->setColor(Color3B{200, 190, 235});
    hint->setPosition(visible.width / 2, 32);
    scene->addChild(hint, 2);

    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [](KeyCode key, Event*) {
        // Without an Application the key does nothing.
        if (key == KeyCode::Back && Application::getInstance()) Application::getInstance()->requestQuit();
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);
    SoundManager::getInstance()->playBackgroundMuisc("sounds/game_menu.ogg", true);
    return scene;
}
