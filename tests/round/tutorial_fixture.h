// A round of one of the game's own levels with its tutorial over it, laid out
// as the game scene lays them (the board, then the tutorial above it, the
// board started and told that the tutorial shows), and the tutorial's reports
// to the scene kept in order. Guide files a test writes are found before the
// game's own.
//
//   BoardLayer* board = startTutorial(1);
//   EXPECT_EQ(swap(board, 1, 3, DRAG_DOWN), SwapOutcome::Accepted);
//   tap(coverPoint());
//   EXPECT_EQ(guideCalls.calls, std::vector<std::string>{"end"});
#pragma once

#include <string>
#include <vector>

#include "play_fixture.h"
#include "random_play.h"
#include "round/guide_layer.h"

// The scene's answers: "reward", "end" (which also ends the board's tutorial mode, as the scene does).
struct GuideCalls : GuideLayerDelegate {
    void onGuideLayerReward() override { calls.push_back("reward"); }
    void onGuideLayerEnd() override {
        calls.push_back("end");
        if (board) board->setIsGuideShow(false);
    }

    BoardLayer* board = nullptr;
    std::vector<std::string> calls;
};

class TutorialTest : public PlayTest {
protected:
    // The level's own board with its tutorial (null in `guide` when the guide file cannot be used),
    // run until the board takes moves.
    BoardLayer* startTutorial(int level);
    // Takes the round away, for the next one in the same test.
    void endRound();

    // The tutorial is still over the board.
    bool guideShowing() const { return guide && guide->getParent(); }
    // A point on the dark cover, below the board.
    static qv::Vec2 coverPoint() { return {225, 100}; }
    // A layout, picture, frame or font the tutorial showed was missing or broken.
    bool contentComplained() const {
        return logged("LayoutReader") || logged("TextureCache") || logged("SpriteFrameCache") ||
               logged("TtfRasterizer");
    }
    // The cell a reference of the guide names.
    GemCellEx* cellAt(const std::string& reference) const;
    // The swap a step's finger shows: its first cell and the way to the second.
    static RandomSwap fingerSwap(const qv::GuideFinger& finger);

    qv::RefPtr<GuideLayer> guide;
    BoardLayer* board = nullptr;
    GuideCalls guideCalls;
};
