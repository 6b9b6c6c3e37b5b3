// The tutorial of the first levels, laid over the board: a dark cover, a few
// cells lifted above it (with their locks), an explanation layout fitted to
// the screen height, and a finger sliding between the two pieces the player
// should swap. The guide file "help/guide%d.json" drives it step by step: a
// touch step ends at the next touch that reaches the tutorial, a move step
// when the player's move has settled. The steps are played by a small state
// machine, once per frame: 0 lays the step out, 1 waits for the move (or goes
// on at once for a touch step), 2 finishes the step (waiting for the touch),
// 3 marks the level as guided, tells the scene (the reward first, after the
// third guide, if it was never given) and removes the layer.
//
// The layer is modal: it takes every touch that reaches it. The lifted cells
// are drawn above it and so are asked first: only they can be touched, and
// while the tutorial shows the board swaps only the finger's two pieces. The
// back key does nothing (the dialog base hears it and lets it go no further).
//
// A guide file that is missing, unreadable or not in the format makes create
// give null with one log line: the tutorial is skipped and the level is not
// marked as guided. A move step whose finger does not name two neighbouring
// pieces that can be swapped could never end, so it ends at a touch instead
// (with a log line).
// Depends on the board, the dialog base, the height fit, the guide reader and
// the player data.
#pragma once

#include <vector>

#include "platform/base/ref.h"
#include "platform/io/guide_file.h"
#include "round/guide_layer_delegate.h"
#include "ui/base_layer.h"

class BoardLayer;
class GemCellEx;

namespace qv {
class Sprite;
}

class GuideLayer : public BaseLayer {
public:
    static constexpr int kBlackBgTag = 69633;
    static constexpr int kFingerTag = 1048849;
    static constexpr int kCsbNodeTag = 16781585;
    static constexpr const char* kBlackBgPicture = "images/help_black_bg.png";
    static constexpr const char* kFingerPicture = "ui/finger.png";
    static constexpr float kFingerScale = 0.5f;
    static constexpr float kFingerSlideSeconds = 0.6f;
    // The draw (and touch) depths above the tutorial layer.
    static constexpr float kLiftedDepth = 1, kFingerDepth = 2;

    // The tutorial of guide `guideId` over `board`; null when its file cannot be used.
    static GuideLayer* create(BoardLayer* board, int guideId);
    using BaseLayer::init;
    bool init(BoardLayer* board, int guideId);

    // "help/guide<N>.json".
    static std::string guideFileName(int guideId);

    void addBlackBg();
    // The parts of one step.
    void setHilightArea(const std::vector<std::string>& references);
    void addCsbNode(const std::string& fileName);
    void addFigner(const qv::GuideFinger& finger);

    // The step machine.
    void update(float dt) override;

    // A touch that reached the tutorial (none of the lifted cells took it).
    bool TouchBegan(qv::Touch* touch, qv::Event* event) override;

    BoardLayer* boardLayer = nullptr;
    int guideId = 0;
    qv::GuideFile document;
    int stepIndex = 0;
    bool stepShown = false;
    int state = 0;
    qv::Size winSize;
    GuideLayerDelegate* delegate = nullptr;
    qv::Sprite* blackBg = nullptr;
    bool isTouchGoon = false;
    bool isMoveDone = false;
    bool isTouched = false;
    std::vector<qv::RefPtr<qv::Node>> stepNodes;  // the lifted cells and the finger of the step
    qv::Node* csbNode = nullptr;

private:
    void layOutStep();
    void playStep();
    void finishStep();
    void endGuide();
    // The piece a reference names; null for a reference naming nothing, an empty position or a hole.
    GemCellEx* pieceAt(const std::string& reference) const;
    // The step's cells go back to normal drawing and its finger and explanation go.
    void lowerStepNodes();
    void removeCsbNode();
    // The world position of a cell, in this layer's space.
    qv::Vec2 placeOf(const GemCellEx* cell) const;
    // Whether the step's finger names two neighbouring pieces that can be swapped (the only swap
    // the board lets the player make).
    bool showsGuidedSwap(const qv::GuideStep& step) const;
};
