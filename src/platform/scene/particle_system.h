// A particle emitter node for sparkles and trails, configured by a particle
// file (see docs/particle-format.md). Particles live in world space by
// default, so a trail stays behind an emitter that moves; `Local` keeps them
// in the emitter's own space. Emission, movement and ageing follow the
// scheduler's virtual time; particles born within one step are spread along
// the emitter's path over that step, so fast trails stay smooth. A finite
// emitter can remove itself once its last particle has died. Random choices
// come from the system's own generator, never the game's shared ones.
// Limits: one texture per system, straight-line motion under constant gravity.
// Depends on: Node, the texture cache and the property-list reader.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/base/color.h"
#include "platform/base/value.h"
#include "platform/render/render_backend.h"
#include "platform/render/texture.h"
#include "platform/scene/node.h"

namespace qv {

// What a particle file holds; a missing key reads 0 (false, empty).
struct ParticleConfig {
    std::string texture;
    int maxParticles = 0;
    float emissionRate = 0;
    float duration = 0;  // seconds; -1: for ever
    float life = 0, lifeVar = 0;
    float angle = 0, angleVar = 0;  // degrees, 0 = +x, 90 = up
    float speed = 0, speedVar = 0;
    float gravityX = 0, gravityY = 0;
    float sourceX = 0, sourceY = 0;  // the emitter's place in the system's own space
    float sourceVarX = 0, sourceVarY = 0;
    float startSize = 0, startSizeVar = 0;
    float endSize = 0, endSizeVar = 0;  // endSize -1: the start size
    Color4F startColor{0, 0, 0, 0}, startColorVar{0, 0, 0, 0};
    Color4F endColor{0, 0, 0, 0}, endColorVar{0, 0, 0, 0};
    float spinStart = 0, spinStartVar = 0, spinEnd = 0, spinEndVar = 0;  // degrees clockwise
    bool additive = false;

    static ParticleConfig fromValueMap(const ValueMap& map);
};

class ParticleSystem : public Node {
public:
    enum class PositionType { World, Local };

    // A particle file by content name, its picture from the texture cache. A
    // file that cannot be read gives an emitter that shows nothing; a picture
    // that cannot be loaded, soft round dots; each with a log line.
    static ParticleSystem* create(const std::string& particleFile);
    // `texture` null: a soft round dot.
    static ParticleSystem* createWithConfig(const ParticleConfig& config, Texture2D* texture = nullptr);
    using Node::init;
    bool init(const ParticleConfig& config, Texture2D* texture);

    const ParticleConfig& getConfig() const { return config_; }
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_.get(); }
    void setPositionType(PositionType type) { positionType_ = type; }
    PositionType getPositionType() const { return positionType_; }
    void setAutoRemoveOnFinish(bool remove) { autoRemove_ = remove; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }

    // Stops emitting; living particles finish their lives.
    void stopSystem();
    // Clears every particle and starts emitting from the beginning.
    void resetSystem();
    bool isActive() const { return active_; }
    std::size_t getParticleCount() const { return particles_.size(); }

    struct Particle {
        Vec2 position, velocity, gravity;
        float size = 0, sizeDelta = 0;
        float rotation = 0, rotationDelta = 0;
        Color4F color, colorDelta;
        float timeLeft = 0;
    };
    const std::vector<Particle>& particles() const { return particles_; }

    void update(float dt) override;
    void draw(RenderContext& context) override;

    // A white dot with soft edges: the picture when a particle file's own cannot be had.
    static Texture2D* defaultTexture();

private:
    void emit(Vec2 origin, const AffineTransform& linear, float scale, float age);
    float vary(float base, float variation);

    ParticleConfig config_;
    RefPtr<Texture2D> texture_;
    PositionType positionType_ = PositionType::World;
    bool autoRemove_ = false;
    bool active_ = true;
    double elapsed_ = 0;
    double emitCounter_ = 0;
    bool hasLastOrigin_ = false;
    Vec2 lastOrigin_;
    std::vector<Particle> particles_;
    std::vector<Vertex> vertices_;
    std::vector<uint16_t> indices_;
    std::minstd_rand random_;
};

// A plain container for particle systems, kept for code written against
// engines that batch them; drawing is batched by texture anyway.
class ParticleBatchNode : public Node {
public:
    // `textureFile` empty: no picture of its own.
    static ParticleBatchNode* create(const std::string& textureFile = "", int capacity = 500);
    static ParticleBatchNode* createWithTexture(Texture2D* texture, int capacity = 500);
    using Node::init;
    bool init(Texture2D* texture, int capacity);
    int getCapacity() const { return capacity_; }
    Texture2D* getTexture() const { return texture_.get(); }

private:
    RefPtr<Texture2D> texture_;
    int capacity_ = 0;
};

}  // namespace qv
