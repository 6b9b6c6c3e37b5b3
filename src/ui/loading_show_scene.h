// The loading screen between every two full-screen scenes: a framed game
// piece (one of three, drawn at random) with its glow, shown for half a
// second while the caches drop the pictures nothing uses, then the scene
// asked for: the level map (target 0 or less), the main menu (toMenu not
// 0), or the round of level `target`. Where a native advertisement may be
// shown, the host is given the rectangle kept free for it. A layout that
// lacks a node it needs makes create give null (one log line); a scene that
// cannot be made sends the player to the main menu instead. Depends on the
// scene routes, the height fit, the host bridge and the engine.
#pragma once

#include "platform/scene/scene.h"

class LoadingShowScene : public qv::Layer {
public:
    static constexpr float kHandOverSeconds = 0.5f;
    static constexpr int kUnfittedTag = 173;
    static constexpr const char* kLayout = "ui/loading_0.csb";

    // A new scene holding the loading screen; null when it cannot be built.
    static qv::Scene* scene(int target, int toMenu);
    static LoadingShowScene* create(int target, int toMenu);
    using Layer::init;
    bool init(int target, int toMenu);

    void update(float dt) override;

    float elapsed = 0;
    int target = 0;
    int toMenu = 0;
    qv::Size visibleSize;

private:
    bool addPiece(qv::Node* layout);
    void reserveNativeAd();
    qv::Scene* destination() const;
};
