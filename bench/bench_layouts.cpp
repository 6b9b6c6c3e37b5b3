// The cost of board effects made from layouts: a removal effect (a few
// sprites and six keyframed tracks) is built and played for every piece a
// cascade clears, so building one from the parsed-file cache, parsing one
// from text, and stepping a hundred of them at once are what matter.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "platform/io/layout_reader.h"
#include "platform/runtime/director.h"
#include "platform/scene/scene.h"

namespace {

const char* kEffect = R"({
  "root": {"name": "effect", "children": [
    {"type": "sprite", "name": "flash", "additive": true},
    {"type": "sprite", "name": "ring", "scale": 0.2},
    {"name": "bits", "children": [{"type": "sprite", "name": "bit1"}, {"type": "sprite", "name": "bit2"}]}]},
  "timeline": {"fps": 60, "clips": [{"name": "play", "start": 0, "end": 24}],
    "tracks": [
      {"node": "flash", "property": "opacity", "keyframes": [{"frame": 0, "value": 255}, {"frame": 12, "value": 0}]},
      {"node": "ring", "property": "scale",
       "keyframes": [{"frame": 0, "value": 0.2, "ease": "quadOut"}, {"frame": 18, "value": 1.4}]},
      {"node": "ring", "property": "opacity", "keyframes": [{"frame": 6, "value": 255}, {"frame": 24, "value": 0}]},
      {"node": "bits/bit1", "property": "position", "keyframes": [{"frame": 0, "value": [0, 0]}, {"frame": 24, "value": [30, 40]}]},
      {"node": "bits/bit2", "property": "position", "keyframes": [{"frame": 0, "value": [0, 0]}, {"frame": 24, "value": [-30, 35]}]},
      {"node": "bits", "property": "rotation", "keyframes": [{"frame": 0, "value": 0}, {"frame": 24, "value": 180}]}]}
})";

std::string effectFile() {
    static const std::string path = [] {
        auto p = std::filesystem::temp_directory_path() / "qv-bench-effect.json";
        std::ofstream(p) << kEffect;
        return p.string();
    }();
    return path;
}

// A looping effect on `parent`.
void playEffect(qv::Node* parent, const std::string& file) {
    qv::Node* effect = qv::LayoutReader::createNode(file);
    qv::ActionTimeline* timeline = qv::LayoutReader::createTimeline(file);
    parent->addChild(effect);
    effect->runAction(timeline);
    timeline->play("play", true);
}

void BM_BuildEffectFromCache(benchmark::State& state) {
    qv::Director* director = qv::Director::getInstance();
    director->reset();
    qv::Scene* scene = qv::Scene::create();
    director->runWithScene(scene);
    std::string file = effectFile();
    for (auto _ : state) {
        playEffect(scene, file);
        scene->removeAllChildren();
        director->step(0);  // drains the autorelease pool
    }
    director->reset();
}
BENCHMARK(BM_BuildEffectFromCache);

void BM_ParseEffectLayout(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(qv::LayoutReader::createTimelineFromText(kEffect, "effect.csb"));
        qv::AutoreleasePool::current().drain();
    }
}
BENCHMARK(BM_ParseEffectLayout);

void BM_StepHundredEffects(benchmark::State& state) {
    qv::Director* director = qv::Director::getInstance();
    director->reset();
    qv::Scene* scene = qv::Scene::create();
    director->runWithScene(scene);
    for (int i = 0; i < 100; ++i) playEffect(scene, effectFile());
    director->step(0);
    for (auto _ : state) director->step(1.0 / 60);
    director->reset();
}
BENCHMARK(BM_StepHundredEffects);

}  // namespace
