/*
 * Simulates short-lived particles on the CPU and draws them as textured quads. A plist is read
 * into a config, kept within limits and handed to init(), which schedules update(); each step ages
 * the living particles, then gives birth to new ones through emit(), and draw() turns what is left
 * into vertices. Positions are kept either in world space or in the node's own space, and
 * update(), emit() and draw() must agree on which. The emission counter and the last origin carry
 * over between steps, so births keep an even rhythm and spread along the path of a moving emitter.
 */
#include "platform/scene/particle_system.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/base/log.h"
#include "platform/io/plist.h"
#include "platform/render/render_context.h"
#include "platform/render/texture_cache.h"

namespace qv {
namespace {
constexpr float kPi = 3.14159265358979f;
// Indices are 16 bits wide and a quad has four vertices, so one call can address 65536 / 4 = 16384
// quads, the last vertex being number 65535.
constexpr std::size_t kQuadsPerCall = 65536 / 4;

// These limits are applied in fromValueMap(); a config built in code does not pass through them.
constexpr int kMostParticles = 10000;
constexpr float kHighestRate = 10000;

// A number from the file; what is missing, or not a finite number, reads 0.
float number(const ValueMap& map, const char* key) {
    auto it = map.find(key);
    float v = it == map.end() ? 0.0f : it->second.asFloat();
    // A NaN would pass through std::clamp unchanged, and turning it into an int for maxParticles
    // would be undefined.
    return std::isfinite(v) ? v : 0.0f;
}

// "r,g,b,a" with reals 0..1; what is missing reads 0.
Color4F colour(const ValueMap& map, const char* key) {
    auto it = map.find(key);
    if (it == map.end()) return {0, 0, 0, 0};
    float c[4] = {0, 0, 0, 0};
    std::string text = it->second.asString();
    // The spaces in the format match any run of blanks or none, so "1,0.5,0,1" and "1 , 0.5 , 0 ,
    // 1" both parse. %f also accepts "nan" and "inf", hence the second test. One bad part drops
    // the whole colour to transparent black.
    if (std::sscanf(text.c_str(), "%f , %f , %f , %f", &c[0], &c[1], &c[2], &c[3]) != 4 ||
        !std::all_of(c, c + 4, [](float v) { return std::isfinite(v); })) {
        return failed(Color4F{0, 0, 0, 0}, "ParticleSystem: '%s' is not \"r,g,b,a\": '%s'", key,
                      text.c_str());
    }
    return {c[0], c[1], c[2], c[3]};
}

uint8_t channel(float value, uint8_t tint) {
    // Adding 0.5 rounds to the nearest step instead of cutting down: 0.5 with tint 255 gives 127.5
    // + 0.5 = 128.
    return static_cast<uint8_t>(std::clamp(value, 0.0f, 1.0f) * static_cast<float>(tint) + 0.5f);
}

unsigned nextSeed() {
    static unsigned seed = 20240611;
    // Each system gets a different seed, so two effects started together do not move alike, yet
    // the same order of creation gives the same seeds on every run.
    return seed += 7919;
}
}  // namespace

ParticleConfig ParticleConfig::fromValueMap(const ValueMap& map) {
    ParticleConfig c;
    if (auto it = map.find("texture"); it != map.end()) c.texture = it->second.asString();
    // Kept within what a frame can carry, whatever a file says.
    c.maxParticles = static_cast<int>(std::clamp(number(map, "maxParticles"), 0.0f, float(kMostParticles)));
    c.emissionRate = std::clamp(number(map, "emissionRate"), 0.0f, kHighestRate);
    // Negative means emission without end. A missing key reads 0, which ends emission in the first
    // step after the single birth due at its start.
    c.duration = number(map, "duration");
    c.life = number(map, "life"), c.lifeVar = number(map, "lifeVar");
    c.angle = number(map, "angle"), c.angleVar = number(map, "angleVar");
    c.speed = number(map, "speed"), c.speedVar = number(map, "speedVar");
    c.gravityX = number(map, "gravityX"), c.gravityY = number(map, "gravityY");
    c.sourceX = number(map, "sourceX"), c.sourceY = number(map, "sourceY");
    c.sourceVarX = number(map, "sourceVarX"), c.sourceVarY = number(map, "sourceVarY");
    c.startSize = number(map, "startSize"), c.startSizeVar = number(map, "startSizeVar");
    // An endSize of exactly -1 means the particle keeps its start size, whereas a missing key
    // reads 0 and lets it shrink to nothing.
    c.endSize = number(map, "endSize"), c.endSizeVar = number(map, "endSizeVar");
    c.startColor = colour(map, "startColor"), c.startColorVar = colour(map, "startColorVar");
    c.endColor = colour(map, "endColor"), c.endColorVar = colour(map, "endColorVar");
    c.spinStart = number(map, "spinStart"), c.spinStartVar = number(map, "spinStartVar");
    c.spinEnd = number(map, "spinEnd"), c.spinEndVar = number(map, "spinEndVar");
    if (auto it = map.find("additive"); it != map.end()) c.additive = it->second.asBool();
    return c;
}

ParticleSystem* ParticleSystem::create(const std::string& particleFile) {
    Value file = readPlistFile(particleFile);
    // An unusable file still gives a system, built from a default config, instead of a null the
    // caller would have to handle.
    if (file.type() != Value::Type::Map) {
        log("ParticleSystem: '%s' is not a particle file; the effect shows nothing", particleFile.c_str());
        return createWithConfig(ParticleConfig{});
    }
    ParticleConfig config = ParticleConfig::fromValueMap(file.asMap());
    Texture2D* texture =
        config.texture.empty() ? nullptr : TextureCache::getInstance()->addImage(config.texture);
    // Also reached when the config names no texture. The null is passed on, and init() puts the
    // shared dot in its place.
    if (!texture) {
        log("ParticleSystem: no picture '%s' for '%s'; drawing soft dots", config.texture.c_str(),
            particleFile.c_str());
    }
    return createWithConfig(config, texture);
}

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config, Texture2D* texture) {
    return createAutoreleased<ParticleSystem>(config, texture);
}

bool ParticleSystem::init(const ParticleConfig& config, Texture2D* texture) {
    config_ = config;
    texture_ = texture ? texture : defaultTexture();
    random_.seed(nextSeed());
    emitCounter_ = 1;  // the first particle appears at once
    // Only a starting size: with a larger maximum the vector grows as particles arrive.
    particles_.reserve(static_cast<std::size_t>(std::min(config.maxParticles, 4096)));
    // The node is not in a running scene yet, so the update is registered paused and emission
    // begins once it enters.
    scheduleUpdate();
    return true;
}

void ParticleSystem::setTexture(Texture2D* texture) {
    texture_ = texture ? texture : defaultTexture();
}

Texture2D* ParticleSystem::defaultTexture() {
    // Built on the first call and then shared by every system without a picture; the static
    // reference keeps it alive between them.
    static RefPtr<Texture2D> dot = [] {
        constexpr int side = 32;
        std::vector<uint8_t> px(side * side * 4);
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                // Pixel centres are mapped to -1..1, so the dot is symmetric: column 0 gives
                // -0.96875 and column 31 gives 0.96875. Alpha falls with the square of the
                // distance left to the rim, from 232 at the middle four pixels to 0 at the
                // corners.
                float dx = (x + 0.5f) / side * 2 - 1, dy = (y + 0.5f) / side * 2 - 1;
                float falloff = std::clamp(1 - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
                uint8_t* p = &px[(y * side + x) * 4];
                p[0] = p[1] = p[2] = 255;
                p[3] = static_cast<uint8_t>(255 * falloff * falloff);
            }
        }
        return RefPtr<Texture2D>(Texture2D::create(side, side, std::move(px)));
    }();
    return dot.get();
}

void ParticleSystem::stopSystem() {
    // Stops births only. Living particles play out their time, and update() removes the node after
    // the last one if auto-removal is on.
    active_ = false;
}

void ParticleSystem::resetSystem() {
    particles_.clear();
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 1;
    // Forgetting the old origin keeps the first births after a reset from being strewn along the
    // way from where the emitter stood before.
    hasLastOrigin_ = false;
}

// Spreads evenly around the base: 10 with variation 3 gives 7 to 13. A zero variation draws no
// random number, so it leaves the sequence for the later values untouched.
float ParticleSystem::vary(float base, float variation) {
    if (variation == 0) return base;
    std::uniform_real_distribution<float> spread(-1, 1);
    return base + variation * spread(random_);
}

// `origin` is in the space the particles are kept in. `linear` is the emitter's rotation and scale
// without its translation, for directions and offsets; it is the identity unless positions are in
// world space. `scale` does the same for sizes, and `age` is how long before the end of the step
// the birth took place.
void ParticleSystem::emit(Vec2 origin, const AffineTransform& linear, float scale, float age) {
    const ParticleConfig& c = config_;
    Particle p;
    p.timeLeft = std::max(0.0f, vary(c.life, c.lifeVar));
    // Must come before the deltas below, which divide by the lifetime.
    if (p.timeLeft <= 0) return;
    Vec2 offset = linear.apply(Vec2(vary(0, c.sourceVarX), vary(0, c.sourceVarY)));
    p.position = origin + offset;
    float radians = vary(c.angle, c.angleVar) * kPi / 180;
    float speed = vary(c.speed, c.speedVar);
    p.velocity = linear.apply(Vec2(std::cos(radians) * speed, std::sin(radians) * speed));
    p.gravity = linear.apply(Vec2(c.gravityX, c.gravityY));

    float startSize = std::max(0.0f, vary(c.startSize, c.startSizeVar)) * scale;
    float endSize = c.endSize == -1 ? startSize : std::max(0.0f, vary(c.endSize, c.endSizeVar)) * scale;
    p.size = startSize;
    // Change per second, so that the end value is reached just as life runs out: from 20 to 0 over
    // 2 seconds is -10. Rotation and colour work the same way.
    p.sizeDelta = (endSize - startSize) / p.timeLeft;
    float spinStart = vary(c.spinStart, c.spinStartVar), spinEnd = vary(c.spinEnd, c.spinEndVar);
    p.rotation = spinStart;
    p.rotationDelta = (spinEnd - spinStart) / p.timeLeft;

    auto clamp01 = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
    Color4F start{
        clamp01(vary(c.startColor.r, c.startColorVar.r)), clamp01(vary(c.startColor.g, c.startColorVar.g)),
        clamp01(vary(c.startColor.b, c.startColorVar.b)), clamp01(vary(c.startColor.a, c.startColorVar.a))};
    Color4F end{clamp01(vary(c.endColor.r, c.endColorVar.r)), clamp01(vary(c.endColor.g, c.endColorVar.g)),
                clamp01(vary(c.endColor.b, c.endColorVar.b)), clamp01(vary(c.endColor.a, c.endColorVar.a))};
    p.color = start;
    p.colorDelta = {(end.r - start.r) / p.timeLeft, (end.g - start.g) / p.timeLeft,
                    (end.b - start.b) / p.timeLeft, (end.a - start.a) / p.timeLeft};
    particles_.push_back(p);
    // Born `age` seconds before the end of this step: it has already moved that long.
    if (age > 0) {
        Particle& born = particles_.back();
        born.timeLeft -= age;
        // Velocity before position, the same order as in update().
        born.velocity += born.gravity * age;
        born.position += born.velocity * age;
        born.size = std::max(0.0f, born.size + born.sizeDelta * age);
        born.rotation += born.rotationDelta * age;
        born.color = {born.color.r + born.colorDelta.r * age, born.color.g + born.colorDelta.g * age,
                      born.color.b + born.colorDelta.b * age, born.color.a + born.colorDelta.a * age};
        // A particle whose whole life fits between its birth and the end of the step is dropped
        // before it can be drawn.
        if (born.timeLeft <= 0) particles_.pop_back();
    }
}

void ParticleSystem::update(float dt) {
    // Age the living first, so that the newly born are not moved twice.
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeLeft -= dt;
        if (p.timeLeft <= 0) {
            // The last particle fills the gap, which avoids shifting the rest but does not keep
            // their order. `i` stays put so that the moved particle is aged in this same pass.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity += p.gravity * dt;
        p.position += p.velocity * dt;
        p.size = std::max(0.0f, p.size + p.sizeDelta * dt);
        p.rotation += p.rotationDelta * dt;
        p.color = {p.color.r + p.colorDelta.r * dt, p.color.g + p.colorDelta.g * dt,
                   p.color.b + p.colorDelta.b * dt, p.color.a + p.colorDelta.a * dt};
        ++i;
    }

    bool world = positionType_ == PositionType::World;
    // In world space the particles stay behind when the node moves. Otherwise they are kept in
    // node space with an identity here, and draw() applies the node's transform.
    AffineTransform toWorld = world ? nodeToWorldTransform() : AffineTransform::identity();
    Vec2 origin = toWorld.apply(Vec2(config_.sourceX, config_.sourceY));
    if (active_ && dt > 0) {
        AffineTransform linear = toWorld;
        linear.tx = linear.ty = 0;
        // The square root of the area factor serves as one size factor for uneven scales: 4 by 1
        // gives 2.
        float scale = std::sqrt(std::fabs(linear.a * linear.d - linear.b * linear.c));
        Vec2 from = hasLastOrigin_ ? lastOrigin_ : origin;
        // Births end with the duration even in mid-step: with duration 1, elapsed 0.98 and dt
        // 0.05, only the first 0.02 seconds emit.
        double stepEnd = std::min<double>(dt, config_.duration >= 0 ? config_.duration - elapsed_ : dt);
        double rate = config_.emissionRate;
        // Births at their own moments within the step, along the emitter's path.
        double t = rate > 0 ? (1 - emitCounter_) / rate : stepEnd + 1;
        // With rate 10, counter 0.5 and a step of 0.2, births fall at 0.05 and 0.15 and t ends at
        // 0.25. The counter becomes 1 - 0.05 * 10 = 0.5, so the next step starts with a birth at
        // 0.05, and the gap of 0.1 holds across frames.
        while (t <= stepEnd && rate > 0) {
            if (particles_.size() >= static_cast<std::size_t>(config_.maxParticles)) {
                // At the cap the step's remaining births are skipped in one go (a huge rate cannot stall a
                // frame).
                t += (std::floor((stepEnd - t) * rate) + 1) / rate;
                // t now lies just past stepEnd, where it would be had the births been made, so the
                // rhythm survives: at rate 10 with t 0.05 and stepEnd 0.2 it gains (1 + 1) / 10
                // and becomes 0.25.
                break;
            }
            // A fraction of the whole dt, not of stepEnd, because the path from the last origin to
            // this one was covered in dt.
            float f = static_cast<float>(t / dt);
            emit(from + (origin - from) * f, linear, scale, static_cast<float>(dt - t));
            t += 1 / rate;
        }
        emitCounter_ = rate > 0 ? 1 - (t - stepEnd) * rate : 0;
        elapsed_ += dt;
        if (config_.duration >= 0 && elapsed_ >= config_.duration) active_ = false;
    }
    // Recorded even when nothing was emitted, so the next births start from where the emitter was
    // one step ago.
    lastOrigin_ = origin;
    hasLastOrigin_ = true;

    if (!active_ && particles_.empty() && autoRemove_ && getParent()) {
        // Kept alive to the end of the frame: this call is still running on it.
        retain();
        autorelease();
        // Must stay the last step, since the parent lets go of the node here. The default cleanup
        // also stops its scheduled update.
        removeFromParent();
    }
}

void ParticleSystem::draw(RenderContext& context) {
    if (particles_.empty() || !texture_) return;
    bool world = positionType_ == PositionType::World;
    const AffineTransform& t = context.world();
    Color4B tint = context.vertexColor();
    BlendMode blend = config_.additive ? BlendMode::Additive : BlendMode::Alpha;
    // Each pass fills and sends one full batch: 40000 particles would go out as 16384, 16384 and
    // 7232.
    for (std::size_t first = 0; first < particles_.size(); first += kQuadsPerCall) {
        std::size_t count = std::min(kQuadsPerCall, particles_.size() - first);
        vertices_.clear();
        indices_.clear();
        for (std::size_t i = first; i < first + count; ++i) {
            const Particle& p = particles_[i];
            float half = p.size / 2;
            float radians = -p.rotation * kPi / 180;  // clockwise
            // The half size is folded into the sine and cosine, so the corners need no further
            // scaling: size 10 without rotation gives cs 5, sn 0 and corners at -5 and 5.
            float cs = std::cos(radians) * half, sn = std::sin(radians) * half;
            // Corners bottom-left, bottom-right, top-left, top-right, turned about the centre.
            Vec2 corners[4] = {
                {-cs + sn, -sn - cs}, {cs + sn, sn - cs}, {-cs - sn, -sn + cs}, {cs - sn, sn + cs}};
            Color4B c{channel(p.color.r, tint.r), channel(p.color.g, tint.g), channel(p.color.b, tint.b),
                      channel(p.color.a, tint.a)};
            // v runs downwards, so the bottom corners take 1 and the first row of the picture ends
            // up at the top.
            static constexpr float kU[4] = {0, 1, 0, 1}, kV[4] = {1, 1, 0, 0};
            auto base = static_cast<uint16_t>(vertices_.size());
            for (int k = 0; k < 4; ++k) {
                Vec2 at = p.position + corners[k];
                // World-space particles had position and size transformed at birth; applying the
                // node's transform again would count it twice.
                if (!world) at = t.apply(at);
                vertices_.push_back(Vertex{at.x, at.y, c, kU[k], kV[k]});
            }
            // Two triangles sharing the edge from bottom-right to top-left, both wound the same
            // way.
            for (uint16_t k : {0, 1, 2, 2, 1, 3}) indices_.push_back(static_cast<uint16_t>(base + k));
        }
        context.backend().drawTriangles(texture_.get(), vertices_.data(), vertices_.size(), indices_.data(),
                                        indices_.size(), blend);
    }
}

ParticleBatchNode* ParticleBatchNode::create(const std::string& textureFile, int capacity) {
    Texture2D* texture = textureFile.empty() ? nullptr : TextureCache::getInstance()->addImage(textureFile);
    return createWithTexture(texture, capacity);
}

ParticleBatchNode* ParticleBatchNode::createWithTexture(Texture2D* texture, int capacity) {
    return createAutoreleased<ParticleBatchNode>(texture, capacity);
}

// Stores the texture, null when no file name was given, and the capacity as passed; no room is set
// aside for particles here.
bool ParticleBatchNode::init(Texture2D* texture, int capacity) {
    texture_ = texture;
    capacity_ = capacity;
    return true;
}

}  // namespace qv
