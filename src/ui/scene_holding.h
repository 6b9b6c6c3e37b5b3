// A full-screen scene holding one layer: how each scene is made
// (`MainMenuScene::scene()`, `LoadingShowScene::scene(...)`), and named in the
// trace by that layer's class.
#pragma once

#include "platform/scene/scene.h"

// A new scene with `layer` in it; null when the layer could not be made (is null).
inline qv::Scene* sceneHolding(qv::Node* layer) {
    if (!layer) return nullptr;
    qv::Scene* scene = qv::Scene::create();
    scene->addChild(layer);
    return scene;
}
