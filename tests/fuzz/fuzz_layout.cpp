// Fuzzes the layout loader: any text must give a node tree or null, and a
// timeline that loads must play every clip on its tree without a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "platform/io/layout_reader.h"
#include "platform/runtime/director.h"
#include "platform/scene/scene.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    qv::fuzz::setUp();
    std::string json(reinterpret_cast<const char*>(data), size);
    qv::Director* director = qv::Director::getInstance();
    qv::Node* root = qv::LayoutReader::createNodeFromText(json, "fuzz.csb");
    qv::ActionTimeline* timeline =
        root ? qv::LayoutReader::createTimelineFromText(json, "fuzz.csb") : nullptr;
    if (timeline) {
        qv::Scene* scene = qv::Scene::create();
        director->runWithScene(scene);
        scene->addChild(root);
        root->runAction(timeline);
        timeline->gotoFrameAndPlay(0, true);
        director->step(0.25);
        for (int i = 0; i < 4; ++i) {
            timeline->gotoFrameAndPlay(i * 7, i * 13, i % 2 == 0);
            director->step(1.0 / 60);
        }
        director->reset();
    }
    qv::fuzz::tidyUp();
    return 0;
}
