// One frame of a busy scene: 1,000 sprites, each running a sequence of a
// move, a scale and a callback that starts the sequence again.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/action/composite.h"
#include "platform/action/instant.h"
#include "platform/action/tweens.h"
#include "platform/render/texture.h"
#include "platform/runtime/director.h"
#include "platform/scene/scene.h"
#include "platform/scene/sprite.h"

namespace {

void restart(qv::Node* node);

qv::Sequence* busySequence() {
    return qv::Sequence::create({qv::MoveBy::create(0.4, qv::Vec2(12, -8)),
                                 qv::ScaleTo::create(0.3, 1.2f, 0.8f),
                                 qv::CallFunc::create(std::function<void(qv::Node*)>(restart))});
}

void restart(qv::Node* node) {
    node->runAction(busySequence());
}

void BM_StepThousandSprites(benchmark::State& state) {
    qv::Director* director = qv::Director::getInstance();
    director->reset();
    qv::Scene* scene = qv::Scene::create();
    director->runWithScene(scene);
    qv::Texture2D* texture = qv::Texture2D::create(4, 4, std::vector<uint8_t>(64, 255));
    for (int i = 0; i < 1000; ++i) {
        qv::Sprite* sprite = qv::Sprite::createWithTexture(texture);
        sprite->setPosition(static_cast<float>(i % 40) * 11, static_cast<float>(i / 40) * 30);
        scene->addChild(sprite);
        sprite->runAction(busySequence());
    }
    director->step(0);
    for (auto _ : state) director->step(1.0 / 60);
    director->reset();
}
BENCHMARK(BM_StepThousandSprites)->Unit(benchmark::kMicrosecond);

}  // namespace
