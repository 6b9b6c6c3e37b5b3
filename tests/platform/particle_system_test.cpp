// Particle emitters in virtual time: reading the particle file's keys, how
// many particles live, how they move and change, world-space trails behind a
// moving emitter, the end of a finite emitter, and what they draw.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/action/tweens.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/sdl/software_canvas.h"
#include "platform/runtime/director.h"
#include "platform/scene/particle_system.h"
#include "platform/scene/scene.h"
#include "support/test_support.h"

namespace qv {
namespace {

// Runs particle emitters through a live scene in virtual time and compares particle counts,
// positions, colours and drawn pixels with values worked out by hand. Most timing tests take one
// plain configuration, change a few fields, hang the emitter on the fixture's scene and advance
// the clock before looking. An emitter has to hang below the running scene before time moves,
// since the director's steps are what make it emit. The tests that read files look at the parsed
// configuration, the chosen texture and the log instead.
ParticleConfig steady(float rate, float life, float duration) {
    ParticleConfig c;
    // Far above what the plain tests reach (20 a second for a 1 s life is 20 alive), so rate and
    // life decide the count unless a test lowers this cap.
    c.maxParticles = 500;
    c.emissionRate = rate;
    c.life = life;
    c.duration = duration;
    c.startSize = 10;
    c.endSize = -1;
    // The same opaque white at both ends, so colour stays constant over a life and a tint on the
    // node shows unmixed.
    c.startColor = c.endColor = {1, 1, 1, 1};
    return c;
}

class ParticleSystemTest : public test::EngineTest {
protected:
    // The base set-up comes first; then the scene is handed to the director, so whatever a test
    // adds below it is stepped by advance().
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = Scene::create();
        Director::getInstance()->runWithScene(scene_);
    }
    // The position is set before the node joins the scene, so a particle born in the very first
    // frame already starts from the intended place.
    ParticleSystem* add(const ParticleConfig& config, Vec2 at = Vec2(200, 200)) {
        ParticleSystem* p = ParticleSystem::createWithConfig(config);
        p->setPosition(at);
        scene_->addChild(p);
        return p;
    }
    Scene* scene_ = nullptr;
};

TEST_F(ParticleSystemTest, ReadsTheParticleFileKeysAndMissingOnesReadZero) {
    // Numbers arrive as integers, reals and text ("12" for the rate), and all must end up as the
    // field's own type.
    ValueMap map{{"texture", "particle/twinkle.png"},
                 {"maxParticles", 24},
                 {"emissionRate", "12"},
                 {"duration", -1},
                 {"life", 1.2},
                 {"angle", 90},
                 {"gravityY", -30},
                 {"endSize", -1},
                 {"startColor", "1,0.95,0.6,1"},
                 {"endColorVar", "0, 0.1, 0.2, 0.3"},
                 {"additive", true},
                 {"spinEnd", 90}};
    ParticleConfig c = ParticleConfig::fromValueMap(map);
    EXPECT_EQ(c.texture, "particle/twinkle.png");
    EXPECT_EQ(c.maxParticles, 24);
    EXPECT_FLOAT_EQ(c.emissionRate, 12);
    EXPECT_FLOAT_EQ(c.duration, -1);
    EXPECT_FLOAT_EQ(c.life, 1.2f);
    EXPECT_FLOAT_EQ(c.gravityY, -30);
    EXPECT_FLOAT_EQ(c.endSize, -1);
    EXPECT_EQ(c.startColor, (Color4F{1, 0.95f, 0.6f, 1}));
    // This colour is written with spaces after its commas and startColor without; both forms have
    // to parse.
    EXPECT_EQ(c.endColorVar, (Color4F{0, 0.1f, 0.2f, 0.3f}));
    EXPECT_TRUE(c.additive);
    EXPECT_FLOAT_EQ(c.spinEnd, 90);
    // Neither speed nor endColor is in the map. Zero covers alpha too, so a missing colour is
    // fully transparent, not opaque black.
    EXPECT_FLOAT_EQ(c.speed, 0);
    EXPECT_EQ(c.endColor, (Color4F{0, 0, 0, 0}));

    // The returned configuration is ignored here: what counts is that the log names the key that
    // could not be read.
    ParticleConfig::fromValueMap(ValueMap{{"startColor", "pink"}});
    EXPECT_TRUE(logged("startColor"));
    // Whatever a broken file says, a frame can carry the result.
    ParticleConfig wild = ParticleConfig::fromValueMap(ValueMap{
        {"maxParticles", 2000000000}, {"emissionRate", "inf"}, {"life", "nan"}, {"endColor", "1,1,nan,1"}});
    // A count that is too big is cut to the limit, but infinite and NaN numbers become 0, not the
    // limit. One NaN component clears the whole colour, its three good components included.
    EXPECT_EQ(wild.maxParticles, 10000);
    EXPECT_FLOAT_EQ(wild.emissionRate, 0);
    EXPECT_FLOAT_EQ(wild.life, 0);
    EXPECT_EQ(wild.endColor, (Color4F{0, 0, 0, 0}));
}

TEST_F(ParticleSystemTest, ShippedFilesLoadWithTheirPictures) {
    for (const char* file :
         {"other/play_effect_particle_star.plist", "particle/play_particle_gingerbreadman_fly.plist",
          "particle/play_particle_baioshi_fly.plist"}) {
        ParticleSystem* p = ParticleSystem::create(file);
        ASSERT_TRUE(p) << file;
        EXPECT_GT(p->getConfig().maxParticles, 0) << file;
        EXPECT_GT(p->getConfig().emissionRate, 0) << file;
        // A picture that fails to load is replaced by the default texture, so a different texture
        // proves that the file's own was found.
        EXPECT_NE(p->getTexture(), ParticleSystem::defaultTexture()) << file;
    }
    EXPECT_TRUE(logLines().empty());
}

TEST_F(ParticleSystemTest, BrokenFilesAndMissingPicturesFallBackWithALogLine) {
    ParticleSystem* missing = ParticleSystem::create("particle/no_such_effect.plist");
    // A missing file still gives a node, so callers can add it and step it as usual; it just emits
    // nothing.
    ASSERT_TRUE(missing);
    scene_->addChild(missing);
    advance(1);
    EXPECT_EQ(missing->getParticleCount(), 0u);
    EXPECT_TRUE(logged("no_such_effect.plist"));

    std::string file = dataDir() + "lost_picture.plist";
    std::ofstream(file) << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                           "<key>texture</key><string>particle/none.png</string>"
                           "<key>maxParticles</key><integer>5</integer><key>emissionRate</key><real>5</real>"
                           "<key>duration</key><real>-1</real><key>life</key><real>1</real>"
                           "</dict></plist>";
    ParticleSystem* dots = ParticleSystem::create(file);
    ASSERT_TRUE(dots);
    EXPECT_EQ(dots->getTexture(), ParticleSystem::defaultTexture());
    // Only the picture is lost: the rest of the file's settings are kept and the emitter draws
    // with the default texture.
    EXPECT_EQ(dots->getConfig().maxParticles, 5);
    EXPECT_TRUE(logged("particle/none.png"));
}

TEST_F(ParticleSystemTest, BatchNodesAreContainersWithACapacity) {
    ParticleBatchNode* batch = ParticleBatchNode::create("particle/twinkle.png", 500);
    ASSERT_TRUE(batch);
    EXPECT_EQ(batch->getCapacity(), 500);
    EXPECT_NE(batch->getTexture(), nullptr);
    ParticleSystem* p = ParticleSystem::create("other/play_effect_particle_star.plist");
    // The emitter hangs one level down, in the batch, so updates have to travel from the scene
    // through the batch to reach it.
    batch->addChild(p);
    scene_->addChild(batch);
    advance(0.5);
    EXPECT_GT(p->getParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, EmitsAtItsRateLivesItsLifeAndEnds) {
    ParticleSystem* p = add(steady(20, 1, 2));
    advance(0.5);
    // 0.5 s at 20 a second is 10; the margin of 1 allows for a birth falling on either side of a
    // frame.
    EXPECT_NEAR(static_cast<double>(p->getParticleCount()), 10, 1);
    advance(1.0);  // steady state: rate × life
    // At 1.5 s 30 have been born, and the 10 from the first half second have outlived their 1 s,
    // which leaves 20.
    EXPECT_NEAR(static_cast<double>(p->getParticleCount()), 20, 1);
    EXPECT_TRUE(p->isActive());
    advance(0.6);
    // At 2.1 s the 2 s of emission are over, though particles born in the last second still live.
    // The last of them dies at about 3 s, before the next look at 3.1 s.
    EXPECT_FALSE(p->isActive());
    advance(1.0);
    EXPECT_EQ(p->getParticleCount(), 0u);
    EXPECT_EQ(p->getParent(), scene_);  // not asked to remove itself
}

TEST_F(ParticleSystemTest, EmissionStopsAtTheCap) {
    ParticleConfig c = steady(100, 5, -1);
    // 100 would be born in the second that follows, and with a life of 5 s none dies in it, so the
    // count must be exactly 7.
    c.maxParticles = 7;
    ParticleSystem* p = add(c);
    advance(1);
    EXPECT_EQ(p->getParticleCount(), 7u);

    // In a frame of 1/60 s this rate owes about 17 billion births, more than a 32-bit count holds
    // and far too many to loop over one by one.
    c.emissionRate = 1e12f;  // a broken file: the cap still holds, and quickly
    ParticleSystem* flood = add(c);
    advance(0.5);
    EXPECT_EQ(flood->getParticleCount(), 7u);
}

TEST_F(ParticleSystemTest, ParticlesMoveUnderGravityAndChangeOverTheirLife) {
    // At 0.001 a second the next birth is 1000 s away, so the single particle can be followed
    // undisturbed.
    ParticleConfig c = steady(0.001f, 2, -1);  // one particle, born at once
    c.speed = 60;
    c.angle = 0;  // along +x
    c.gravityY = -40;
    c.startSize = 10, c.endSize = 30;
    c.startColor = {1, 0, 0, 1}, c.endColor = {0, 0, 1, 0};
    c.spinStart = 0, c.spinEnd = 180;
    ParticleSystem* p = add(c, Vec2(100, 300));
    // One second is half of the 2 s life, so each changing value should be midway: size 10 to 30
    // gives 20, spin 0 to 180 gives 90, red 1 to 0 gives 0.5.
    advance(1);
    ASSERT_EQ(p->getParticleCount(), 1u);
    const ParticleSystem::Particle& q = p->particles()[0];
    // 100 + 60 × 1 s; the margin of 1 is one frame's travel at this speed.
    EXPECT_NEAR(q.position.x, 160, 1);
    EXPECT_NEAR(q.position.y, 300 - 0.5 * 40, 1.5);  // y = -g t² / 2, stepped in frames
    EXPECT_NEAR(q.size, 20, 0.5);
    EXPECT_NEAR(q.rotation, 90, 1);
    EXPECT_NEAR(q.color.r, 0.5, 0.02);
    EXPECT_NEAR(q.color.b, 0.5, 0.02);
    EXPECT_NEAR(q.color.a, 0.5, 0.02);
}

// A file can move its emitter within the system's own space, and the
// system's transform carries that offset like any other point of the node.
TEST_F(ParticleSystemTest, TheEmitterSitsAtTheFilesSourceInTheSystemsSpace) {
    ParticleConfig c = steady(0.001f, 2, -1);  // one particle, born at once, not moving
    c.sourceX = 60, c.sourceY = -30;
    ParticleSystem* p = add(c, Vec2(100, 300));
    // The scale is set before the first step, so it is in force when the particle is born.
    p->setScale(2);
    advance(1.0 / 60);
    ASSERT_EQ(p->getParticleCount(), 1u);
    // The source offset is scaled with the node, 100 + 2 × 60 = 220 and 300 - 2 × 30 = 240, and
    // the stored position is already in world space.
    EXPECT_NEAR(p->particles()[0].position.x, 220, 0.01);
    EXPECT_NEAR(p->particles()[0].position.y, 240, 0.01);
}

TEST_F(ParticleSystemTest, WorldParticlesStayBehindAMovingEmitterLocalOnesFollowIt) {
    ParticleSystem* world = add(steady(60, 5, -1), Vec2(0, 100));
    ParticleSystem* local = add(steady(60, 5, -1), Vec2(0, 400));
    local->setPositionType(ParticleSystem::PositionType::Local);
    world->runAction(MoveBy::create(1, Vec2(300, 0)));
    local->runAction(MoveBy::create(1, Vec2(300, 0)));
    advance(1);
    float lo = 1e9, hi = -1e9;
    for (const auto& q : world->particles()) lo = std::min(lo, q.position.x), hi = std::max(hi, q.position.x);
    // The emitter covers 300 units in the second and gives birth 60 times, about one particle
    // every 5 units, so both bounds leave room for two births.
    EXPECT_LT(lo, 10);  // the trail reaches back to where the emitter started
    EXPECT_GT(hi, 290);
    // Evenly spread along the path, not bunched at frame boundaries.
    EXPECT_NEAR(static_cast<double>(world->getParticleCount()), 60, 2);
    // Local particles are stored relative to the node, so their x stays 0 although the node itself
    // has moved by 300.
    for (const auto& q : local->particles()) EXPECT_NEAR(q.position.x, 0, 0.01);
}

TEST_F(ParticleSystemTest, AFiniteEmitterRemovesItselfWhenAskedOnceItsLastParticleDies) {
    Node* holder = Node::create();
    scene_->addChild(holder);
    // Emission ends at 0.5 s and the last particle is dead by 0.9 s. The look at 0.6 s falls
    // between the two, when the node must still be there; the one at 1.0 s comes after both.
    ParticleSystem* p = ParticleSystem::createWithConfig(steady(30, 0.4f, 0.5f));
    p->setAutoRemoveOnFinish(true);
    holder->addChild(p);
    advance(0.6);
    EXPECT_EQ(holder->getChildrenCount(), 1u);
    advance(0.4);
    // Only the holder is asked from here on, because p may be gone once it has removed itself.
    EXPECT_EQ(holder->getChildrenCount(), 0u);
}

TEST_F(ParticleSystemTest, DrawsTintedQuadsWhereTheParticlesAre) {
    ParticleConfig c = steady(0.001f, 5, -1);
    c.startSize = c.endSize = 20;
    // Adding onto the black background leaves the tint as it is.
    c.additive = true;
    ParticleSystem* p = add(c, Vec2(100, 700));
    p->setColor(Color3B{255, 0, 0});
    advance(0.1);
    auto canvas = SoftwareCanvas::create(450, 800);
    ASSERT_TRUE(canvas);
    renderScene(scene_, canvas->backend(), Director::getInstance()->getVisibleSize());
    PixelImage image = canvas->readPixels();
    // Image rows count from the top, so y = 700 in a view 800 high is row 100. The particle covers
    // rows 90 to 110 at most, which leaves row 125 black.
    Color4B centre = image.at(100, 100);
    EXPECT_GT(centre.r, 150);
    EXPECT_EQ(centre.g, 0);  // the node's colour tints the white particle
    EXPECT_EQ(image.at(100, 125), (Color4B{0, 0, 0, 255}));
}

}  // namespace
}  // namespace qv
