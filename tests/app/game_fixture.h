// The fixture of the game's own scenes and dialogs: the harness's clean
// engine with a recording host, plus a silent audio player, the scene routes of
// this build, and what a player does: tap a node by name, go until a scene
// runs.
#pragma once

#include <memory>
#include <string>

#include "app/scene_lookup.h"
#include "app/scene_wiring.h"
#include "platform/audio/silent_audio.h"
#include "platform/io/file_utils.h"
#include "platform/io/layout_reader.h"
#include "platform/render/texture_cache.h"
#include "platform/runtime/director.h"
#include "platform/scene/scene.h"
#include "services/host_test_support.h"
#include "services/trace.h"

class GameTest : public RecordingHostTest {
protected:
    void SetUp() override {
        RecordingHostTest::SetUp();
        auto silent = std::make_unique<qv::SilentAudioEngine>();
        audio = silent.get();
        qv::AudioEngine::setInstance(std::move(silent));
        registerSceneRoutes();
    }
    void TearDown() override {
        qv::Director::getInstance()->reset();
        qv::AudioEngine::setInstance(nullptr);
        qv::TextureCache::getInstance()->setDefaultPixelFormat(qv::PixelFormat::RGBA8888);
        qv::Director::getInstance()->setScreenDpi(160);
        qv::LayoutReader::purgeCache();
        RecordingHostTest::TearDown();
    }

    static qv::Scene* running() { return qv::Director::getInstance()->getRunningScene(); }
    // The running scene by the name a trace gives it ("MainMenuScene").
    static std::string sceneName() { return Trace::sceneName(running()); }
    static qv::Node* visible(const std::string& name) {
        return scene_lookup::topmostVisible(running(), name);
    }

    void show(qv::Scene* scene) {
        ASSERT_NE(scene, nullptr);
        qv::Director::getInstance()->runWithScene(scene);
        advance(1.0 / 60);
    }
    // Taps the middle of the topmost visible node of that name, as a finger would, and lets a frame pass.
    void tapNode(const std::string& name) {
        qv::Node* node = visible(name);
        ASSERT_NE(node, nullptr) << "no visible " << name;
        tap(scene_lookup::centreOnCanvas(node));
        advance(1.0 / 60);
    }
    bool runUntilScene(const std::string& name, double limit = 2) {
        return runUntil([&] { return sceneName() == name; }, limit);
    }

    qv::SilentAudioEngine* audio = nullptr;
};
