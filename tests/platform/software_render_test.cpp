// The SDL backend drawing into a software surface: where pixels land for
// position, rotation, non-uniform scale, opacity, global depth, clipping and
// blending, that unchanged frames are not submitted again, and that a
// picture from a file, whose pixels go once uploaded, draws again anywhere.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/render/render_context.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/sdl/software_canvas.h"
#include "platform/runtime/director.h"
#include "platform/scene/scene.h"
#include "platform/scene/sprite.h"
#include "resource_fixtures.h"

namespace qv {
namespace {

// A square picture: the top half `top`, the bottom half `bottom`.
Texture2D* twoToneTexture(int side, Color4B top, Color4B bottom) {
    // Four bytes per pixel in the order red, green, blue, alpha, row by row from the top. With a
    // side of 20, rows 0 to 9 take `top` and rows 10 to 19 take `bottom`; two colours make a
    // flipped or turned picture visible.
    std::vector<uint8_t> px(static_cast<std::size_t>(side) * side * 4);
    for (int y = 0; y < side; ++y) {
        Color4B c = y < side / 2 ? top : bottom;
        for (int x = 0; x < side; ++x) {
            uint8_t* p = &px[(static_cast<std::size_t>(y) * side + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    }
    return Texture2D::create(side, side, std::move(px));
}

constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlack{0, 0, 0, 255};
constexpr Color4B kWhite{255, 255, 255, 255};

// Gives each test an empty running scene and a software surface of 450 × 800 pixels, on which one
// canvas unit is one pixel. Tests add nodes to the scene, call draw and look at single pixels. The
// checked points lie a few units inside or outside an edge, so rounding at the edge itself does
// not matter.
class SoftwareRenderTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = Scene::create();
        Director::getInstance()->runWithScene(scene_);
        canvas_ = SoftwareCanvas::create(450, 800);
        ASSERT_TRUE(canvas_);
    }
    // The scene goes before the surface it was drawn on, and the base fixture, which was set up
    // first, is torn down last.
    void TearDown() override {
        Director::getInstance()->reset();
        canvas_.reset();
        EngineTest::TearDown();
    }

    // Without a parent the sprite goes straight into the scene; with one, `at` is in the parent's
    // coordinates.
    Sprite* addSprite(Texture2D* texture, Vec2 at, Node* parent = nullptr) {
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setPosition(at);
        (parent ? parent : scene_)->addChild(sprite);
        return sprite;
    }
    // Renders the scene as it stands now and returns a copy of the pixels, so pictures from before
    // and after a change can be compared.
    PixelImage draw() {
        renderScene(scene_, canvas_->backend(), Director::getInstance()->getVisibleSize());
        return canvas_->readPixels();
    }
    // Canvas point (y up) → the pixel of a 450 × 800 surface.
    static Color4B at(const PixelImage& image, float x, float y) {
        // Rows count down from the top while canvas y counts up: y = 705 is row 95. The 800 is
        // fixed, so a surface of another size has to be read through image.at directly.
        return image.at(static_cast<int>(x), static_cast<int>(800 - y));
    }

    // A bare pointer that owns nothing; it is valid only until TearDown resets the director.
    Scene* scene_ = nullptr;
    std::unique_ptr<SoftwareCanvas> canvas_;
};

TEST_F(SoftwareRenderTest, SpriteLandsAtItsPositionUpright) {
    // A 20 × 20 picture centred on (100, 700) covers x 90 to 110 and y 690 to 710. The points at
    // 113, 87 and y = 713 lie 3 units beyond its edges and must stay background.
    addSprite(twoToneTexture(20, kRed, kBlue), Vec2(100, 700));
    PixelImage image = draw();
    EXPECT_EQ(at(image, 100, 705), kRed);  // top half of the picture is up on screen
    EXPECT_EQ(at(image, 100, 695), kBlue);
    EXPECT_EQ(at(image, 100, 713), kBlack);
    EXPECT_EQ(at(image, 113, 700), kBlack);
    EXPECT_EQ(at(image, 87, 700), kBlack);
}

// Board squares side by side at fractional positions must close up: a row
// of pictures 46.75 wide leaves no pixel of the background between them.
TEST_F(SoftwareRenderTest, SquaresSideBySideAtFractionalPositionsLeaveNoSeam) {
    Texture2D* square = twoToneTexture(20, kWhite, kWhite);
    for (int i = 0; i < 8; ++i) {
        Sprite* sprite = addSprite(square, Vec2(20.3f + 46.75f * i, 400.4f));
        // 20 × 46.75 / 20 = 46.75, exactly the distance between centres, so neighbours share an
        // edge that falls inside a pixel, the first at x = 43.675.
        sprite->setScale(46.75f / 20);
    }
    PixelImage image = draw();
    int y = 800 - 400;
    // Runs from x = 20 to 341. The last of the seven joins is at about 324, so all of them are
    // crossed.
    for (int x = 20; x < 20 + 46 * 7; ++x) EXPECT_EQ(image.at(x, y), kWhite) << "a seam at x = " << x;
}

TEST_F(SoftwareRenderTest, RotationAndNonUniformScaleAreExact) {
    Sprite* sprite = addSprite(twoToneTexture(20, kRed, kBlue), Vec2(200, 400));
    // Doubling only the width gives x 180 to 220 and y 390 to 410.
    sprite->setScale(2, 1);
    PixelImage wide = draw();
    EXPECT_EQ(at(wide, 218, 405), kRed);  // 40 wide, 20 high
    EXPECT_EQ(at(wide, 182, 395), kBlue);
    EXPECT_EQ(at(wide, 200, 413), kBlack);
    EXPECT_EQ(at(wide, 222, 405), kBlack);

    // The scale applies along the picture's own axes, before the turn: it now covers x 190 to 210
    // and y 380 to 420. Scaling after the turn would leave it 40 wide, and (205, 418) would be
    // background.
    sprite->setRotation(90);  // clockwise: the picture's top now faces right, and it stands 40 high
    PixelImage turned = draw();
    EXPECT_EQ(at(turned, 205, 418), kRed);
    EXPECT_EQ(at(turned, 195, 382), kBlue);
    EXPECT_EQ(at(turned, 213, 400), kBlack);
    EXPECT_EQ(at(turned, 200, 422), kBlack);
}

TEST_F(SoftwareRenderTest, HalfOpacityBlendsWithWhatIsBelow) {
    Sprite* back = addSprite(twoToneTexture(20, kWhite, kWhite), Vec2(100, 100));
    back->setScale(3);
    Node* holder = Node::create();
    scene_->addChild(holder);
    holder->setOpacity(128);  // cascades to the child
    addSprite(twoToneTexture(20, kRed, kRed), Vec2(100, 100), holder);
    // Red at 128/255 over white: green and blue keep 255 × (1 - 128/255) = 127, while red stays at
    // 255. The tolerance of 2 allows for rounding in the blend.
    Color4B c = at(draw(), 100, 100);
    EXPECT_EQ(c.r, 255);
    EXPECT_NEAR(c.g, 127, 2);
    EXPECT_NEAR(c.b, 127, 2);
}

TEST_F(SoftwareRenderTest, GlobalDepthDrawsAboveLaterSiblings) {
    Node* raised = Node::create();
    scene_->addChild(raised);
    addSprite(twoToneTexture(20, kRed, kRed), Vec2(300, 300), raised);
    addSprite(twoToneTexture(20, kGreen, kGreen), Vec2(300, 300));
    // With equal depth the later sibling wins, which shows that the change below comes from the
    // global depth alone. That depth is set on the parent, so it has to reach the child sprite
    // too.
    EXPECT_EQ(at(draw(), 300, 300), kGreen);
    raised->setGlobalZOrder(1);
    EXPECT_EQ(at(draw(), 300, 300), kRed);
}

TEST_F(SoftwareRenderTest, ClippingCutsChildrenToTheClipRectangle) {
    Node* clipper = Node::create();
    clipper->setContentSize(Size(30, 30));
    clipper->setPosition(85, 685);
    // The clip covers x 85 to 115 and y 685 to 715. The child spans x 70 to 130 and y 670 to 730,
    // so the black points at (83, 700) and (100, 717) are inside the picture and cut only by the
    // clip.
    clipper->setClippingToBounds(true);
    scene_->addChild(clipper);
    Sprite* big = addSprite(twoToneTexture(20, kRed, kRed), Vec2(15, 15), clipper);
    big->setScale(3);                                               // 60 × 60 around the clip's centre
    addSprite(twoToneTexture(20, kGreen, kGreen), Vec2(300, 300));  // after the clip: not clipped
    PixelImage image = draw();
    EXPECT_EQ(at(image, 86, 686), kRed);
    EXPECT_EQ(at(image, 114, 714), kRed);
    EXPECT_EQ(at(image, 83, 700), kBlack);
    EXPECT_EQ(at(image, 100, 717), kBlack);
    EXPECT_EQ(at(image, 300, 300), kGreen);

    clipper->setContentSize(Size(0, 30));  // an empty clip shows nothing, not everything
    image = draw();
    EXPECT_EQ(at(image, 100, 700), kBlack);
    // The empty clip must end with its node as well, or the green sibling drawn afterwards would
    // vanish.
    EXPECT_EQ(at(image, 300, 300), kGreen);
}

// Green below and red added on top give yellow; normal blending would leave only the opaque red.
TEST_F(SoftwareRenderTest, AdditiveBlendingAddsLight) {
    addSprite(twoToneTexture(20, kGreen, kGreen), Vec2(50, 50));
    addSprite(twoToneTexture(20, kRed, kRed), Vec2(50, 50))->setBlendMode(BlendMode::Additive);
    EXPECT_EQ(at(draw(), 50, 50), (Color4B{255, 255, 0, 255}));
}

// A node that draws a translucent solid rectangle, without a texture.
class Veil : public Node {
public:
    void draw(RenderContext& context) override {
        context.fillRect(Rect(0, 0, 40, 40), Color4B{0, 0, 255, 128});
    }
};

// The veil covers x and y 40 to 80 over a white square from 30 to 90. At (60, 60) the
// half-transparent blue leaves red and green at about 127; (30, 60) is outside the veil and stays
// white.
TEST_F(SoftwareRenderTest, SolidFillsBlendWithoutATexture) {
    addSprite(twoToneTexture(20, kWhite, kWhite), Vec2(60, 60))->setScale(3);
    Node* veil = createAutoreleased<Veil>();
    veil->setPosition(40, 40);
    scene_->addChild(veil);
    Color4B c = at(draw(), 60, 60);
    EXPECT_NEAR(c.r, 127, 2);
    EXPECT_NEAR(c.g, 127, 2);
    EXPECT_EQ(c.b, 255);
    EXPECT_EQ(at(draw(), 30, 60), kWhite);
}

TEST_F(SoftwareRenderTest, CanvasScalesToTheSurfacePixels) {
    // Replaces the fixture's surface with one of twice the size; the scene keeps its 450 × 800
    // coordinates. Row 190 is (800 - 705) × 2, and row 177 lies just above the picture's top edge
    // at row 180.
    canvas_ = SoftwareCanvas::create(900, 1600);
    addSprite(twoToneTexture(20, kRed, kBlue), Vec2(100, 700));
    PixelImage image = draw();
    EXPECT_EQ(image.at(200, 190), kRed);  // canvas (100, 705) at twice the pixels
    EXPECT_EQ(image.at(200, 210), kBlue);
    EXPECT_EQ(image.at(200, 177), kBlack);
}

TEST_F(SoftwareRenderTest, OneTextureIsOneBatchAndUnchangedFramesAreNotResubmitted) {
    Texture2D* texture = twoToneTexture(8, kRed, kBlue);
    for (int i = 0; i < 5; ++i) addSprite(texture, Vec2(20.0f + 20 * i, 20));
    draw();
    EXPECT_TRUE(canvas_->backend().frameSubmitted());
    EXPECT_EQ(canvas_->backend().batchCount(), 1u);

    // Nothing changed since the last draw, so no frame is submitted; invalidate makes the next one
    // go out even with the same content.
    draw();
    EXPECT_FALSE(canvas_->backend().frameSubmitted());
    canvas_->backend().invalidate();
    draw();
    EXPECT_TRUE(canvas_->backend().frameSubmitted());

    addSprite(twoToneTexture(8, kGreen, kGreen), Vec2(200, 20));
    addSprite(texture, Vec2(220, 20));
    draw();
    EXPECT_TRUE(canvas_->backend().frameSubmitted());
    // The order of drawing must hold, so the last sprite cannot join the first five across the
    // green one: texture, green, texture again.
    EXPECT_EQ(canvas_->backend().batchCount(), 3u);
}

// The texture is kept alive by the RefPtr while its backend goes. Its handle must then be null,
// since a stale one would point into a destroyed renderer.
TEST_F(SoftwareRenderTest, TexturesOutlivingTheBackendLoseTheirCopySafely) {
    RefPtr<Texture2D> kept = twoToneTexture(8, kRed, kRed);
    addSprite(kept.get(), Vec2(20, 20));
    draw();
    EXPECT_NE(kept->backendHandle(), nullptr);
    canvas_.reset();
    EXPECT_EQ(kept->backendHandle(), nullptr);
}

TEST_F(SoftwareRenderTest, APictureFromAFileIsReadAgainForEachNewCanvas) {
    std::vector<uint8_t> pixels = test::solidPixels(20 * 20, kRed);
    // Starts at byte 800, the first pixel of row 10, and turns the lower half from red to blue;
    // the alpha bytes stay at 255.
    for (std::size_t i = pixels.size() / 2; i < pixels.size(); i += 4) pixels[i] = 0, pixels[i + 2] = 255;
    std::string file = dataDir() + "two_tone.png";
    test::writePng(file, 20, 20, pixels);
    addSprite(TextureCache::getInstance()->addImage(file), Vec2(100, 700));
    for (int canvas = 0; canvas < 2; ++canvas) {
        // The second pass has no uploaded copy to use and the texture no longer holds its pixels,
        // so the picture has to be read from the file again.
        if (canvas) canvas_ = SoftwareCanvas::create(450, 800);  // the first one's copy goes with it
        PixelImage image = draw();
        EXPECT_EQ(at(image, 100, 705), kRed) << canvas;
        EXPECT_EQ(at(image, 100, 695), kBlue) << canvas;
    }
    // A file gone meanwhile: nothing drawn, a log line, no crash.
    std::filesystem::remove(file);
    canvas_ = SoftwareCanvas::create(450, 800);
    EXPECT_EQ(at(draw(), 100, 705), kBlack);
    EXPECT_TRUE(logged("could not be read again as 20x20 pixels"));
    // The cache is shared beyond this test, so the texture whose file is gone must not stay in it.
    TextureCache::getInstance()->removeAllTextures();
}

}  // namespace
}  // namespace qv
