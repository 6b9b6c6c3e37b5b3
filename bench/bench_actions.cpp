// The engine's cost per frame and per touch: one frame of a busy scene
// (1,000 sprites, each running a sequence of a move, a scale and a callback
// that starts the sequence again), and one tap on a board-sized tree.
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

// A tap on a 9 x 9 board: 81 cells listening for touches, each with a piece
// and a shadow, under a few layers, as a round has them.
void BM_TapOnBoard(benchmark::State& state) {
    qv::Director* director = qv::Director::getInstance();
    director->reset();
    qv::Scene* scene = qv::Scene::create();
    director->runWithScene(scene);
    qv::Node* board = qv::Node::create();
    scene->addChild(qv::Node::create(), -1);
    scene->addChild(board);
    for (int i = 0; i < 81; ++i) {
        qv::Node* cell = qv::Node::create();
        cell->addChild(qv::Node::create(), -1);
        cell->addChild(qv::Node::create(), 1);
        board->addChild(cell, i % 9);
        auto* listener = qv::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [](qv::Touch*, qv::Event*) { return false; };
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, cell);
    }
    director->step(0);
    for (auto _ : state) {
        director->getEventDispatcher()->dispatchTouch(qv::TouchPhase::Began, 0, qv::Vec2(10, 10));
        director->getEventDispatcher()->dispatchTouch(qv::TouchPhase::Ended, 0, qv::Vec2(10, 10));
    }
    director->reset();
}
BENCHMARK(BM_TapOnBoard)->Unit(benchmark::kMicrosecond);

}  // namespace
