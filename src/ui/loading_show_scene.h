// The loading screen between every two full-screen scenes: a framed game
// piece (one of three, drawn at random) with its glow, shown for half a
// second while the caches drop the pictures nothing uses, then the scene
// asked for: the level map (target 0 or less), the main menu (toMenu not
// 0), or the round of level `target`. Where a native advertisement may be
// shown, the host is given the rectangle kept free for it. On the way to the
// map, the pictures the map shows first (those around where it opens) are
// decoded meanwhile off the frame loop and held until the map is built, so
// building it does not wait for them. A layout that
// lacks a node it needs makes create give null (one log line); a scene that
// cannot be made sends the player to the main menu instead. Depends on the
// scene routes, the height fit, the host bridge and the engine.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/render/texture.h"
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
    void decodeAhead(const std::vector<std::string>& pictures);
    void reserveNativeAd();
    qv::Scene* destination() const;

    // What was decoded ahead; shared with the decodings still on their way, which may end after this goes.
    std::shared_ptr<std::vector<qv::RefPtr<qv::Texture2D>>> decoded_ =
        std::make_shared<std::vector<qv::RefPtr<qv::Texture2D>>>();
};
