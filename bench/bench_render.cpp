// Drawing one frame of 500 sprites from one atlas, each turned and partly
// transparent, into the software renderer at 450 × 800 (the headless and
// screenshot path). Every frame turns the sprites a little, so none is
// skipped as unchanged; the upright variant redraws by invalidating.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "platform/render/scene_renderer.h"
#include "platform/render/sdl/software_canvas.h"
#include "platform/runtime/director.h"
#include "platform/scene/scene.h"
#include "platform/scene/sprite.h"

namespace {

// A 256 × 256 atlas of sixteen 64 × 64 round pictures.
qv::Texture2D* atlas() {
    std::vector<uint8_t> px(256 * 256 * 4);
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            int cell = (y / 64) * 4 + x / 64;
            float dx = static_cast<float>(x % 64) - 31.5f, dy = static_cast<float>(y % 64) - 31.5f;
            bool in = dx * dx + dy * dy < 30 * 30;
            uint8_t* p = &px[(static_cast<std::size_t>(y) * 256 + x) * 4];
            p[0] = static_cast<uint8_t>(60 + cell * 12), p[1] = static_cast<uint8_t>(220 - cell * 10),
            p[2] = 180;
            p[3] = in ? 255 : 0;
        }
    }
    return qv::Texture2D::create(256, 256, std::move(px));
}

// Argument 1: turned sprites (the case to measure); 0: upright ones, for comparison.
void BM_DrawFiveHundredAtlasSprites(benchmark::State& state) {
    const bool turned = state.range(0) != 0;
    qv::Director* director = qv::Director::getInstance();
    director->reset();
    director->setFrameSize(qv::Size(450, 800));
    qv::Scene* scene = qv::Scene::create();
    director->runWithScene(scene);
    auto canvas = qv::SoftwareCanvas::create(450, 800);
    qv::Texture2D* texture = atlas();
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(0, 1);
    std::vector<qv::Sprite*> sprites;
    for (int i = 0; i < 500; ++i) {
        auto* frame = qv::SpriteFrame::create(
            texture, qv::Rect(static_cast<float>(i % 4 * 64), static_cast<float>(i / 4 % 4 * 64), 64, 64),
            false, qv::Vec2(), qv::Size(64, 64));
        qv::Sprite* sprite = qv::Sprite::createWithSpriteFrame(frame);
        sprite->setPosition(unit(random) * 450, unit(random) * 800);
        if (turned) sprite->setRotation(unit(random) * 360);
        sprite->setOpacity(static_cast<uint8_t>(128 + unit(random) * 127));
        scene->addChild(sprite);
        sprites.push_back(sprite);
    }
    for (auto _ : state) {
        if (turned) {
            for (qv::Sprite* s : sprites) s->setRotation(s->getRotation() + 1);
        } else {
            canvas->backend().invalidate();
        }
        qv::renderScene(scene, canvas->backend(), director->getVisibleSize());
        benchmark::DoNotOptimize(canvas->backend().frameSubmitted());
    }
    state.SetItemsProcessed(state.iterations() * 500);
    canvas.reset();
    director->reset();
}
BENCHMARK(BM_DrawFiveHundredAtlasSprites)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
