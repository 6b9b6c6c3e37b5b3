/*
 * Plays a tutorial read from a guide file over the board, one step after another. init reads the
 * file and schedules update, which moves state through laying out, waiting and finishing, and
 * stepIndex then passes to the next step. The board signals through flags: getIsNext says that a
 * move has begun, the two busy flags when it has settled. The lifted cells and the finger stay in
 * stepNodes for the length of a step and must be lowered before that list is cleared.
 */
#include "round/guide_layer.h"

#include <cstdio>
#include <cstdlib>

#include "board/board_layer.h"
#include "platform/action/composite.h"
#include "platform/action/tweens.h"
#include "platform/base/log.h"
#include "platform/io/layout_reader.h"
#include "platform/runtime/director.h"
#include "platform/scene/sprite.h"
#include "services/user_data.h"
#include "ui/height_fit.h"

namespace {
// The guide whose end may bring the reward.
constexpr int kRewardGuide = 3;
}  // namespace

GuideLayer* GuideLayer::create(BoardLayer* board, int guideId) {
    return qv::createAutoreleased<GuideLayer>(board, guideId);
}

std::string GuideLayer::guideFileName(int guideId) {
    char name[32];
    // The longest int, -2147483648, gives 10 + 11 + 5 = 26 characters and a terminator, so 32
    // bytes hold every name.
    std::snprintf(name, sizeof name, "help/guide%d.json", guideId);
    return name;
}

bool GuideLayer::init(BoardLayer* board, int id) {
    if (!BaseLayer::init() || !board) return false;
    boardLayer = board;
    guideId = id;
    // Must be known before addBlackBg, which centres the cover with it.
    winSize = qv::Director::getInstance()->getVisibleSize();
    addBlackBg();
    std::string file = guideFileName(guideId);
    qv::GuideReading reading = qv::readGuideFile(file);
    if (!reading.guide) {
        qv::log("GuideLayer: %s: %s; the tutorial is skipped", file.c_str(), reading.error.c_str());
        return false;
    }
    document = std::move(*reading.guide);
    scheduleUpdate();
    return true;
}

void GuideLayer::addBlackBg() {
    blackBg = qv::Sprite::create(kBlackBgPicture);
    if (!blackBg) return;  // the cover is missing: the tutorial still works, undimmed
    blackBg->setAnchorPoint({0.5f, 0.5f});
    blackBg->setPosition(winSize.width / 2, winSize.height / 2);
    addChild(blackBg, 0, kBlackBgTag);
}

// Sequential, not exclusive: a step laid out is played in the same frame, and
// a guide past its last step ends in the frame that finds it so.
void GuideLayer::update(float) {
    if (state == 0) layOutStep();
    if (state == 1) playStep();
    // Finishing sets state back to 0 after that test has already run in this call, so the next
    // step is laid out one update later.
    if (state == 2) finishStep();
    if (state == 3) endGuide();
}

void GuideLayer::layOutStep() {
    // A guide with no steps comes here with stepIndex 0, so it ends in the first update and is
    // marked as guided like one played through.
    if (stepIndex >= static_cast<int>(document.steps.size())) {
        state = 3;
        return;
    }
    if (stepShown) return;
    stepShown = true;
    const qv::GuideStep& step = document.steps[stepIndex];
    setHilightArea(step.hilightArea);
    if (step.csbFileName) addCsbNode(*step.csbFileName);
    if (step.finger) addFigner(*step.finger);
    isTouchGoon = step.shouldTouchGoon;
    if (!isTouchGoon && !showsGuidedSwap(step)) {
        qv::log("GuideLayer: %s: step %d shows no two pieces to swap; it ends at a touch instead",
                guideFileName(guideId).c_str(), stepIndex + 1);
        isTouchGoon = true;
    }
    // A move in an earlier step may have hidden the cover.
    if (blackBg) blackBg->setVisible(true);
    state = 1;
}

// A move step passes here in two phases. The board's flag is consumed once and remembered in
// isMoveDone; later updates then wait until both busy flags are down. A touch step does not wait
// here but in finishStep.
void GuideLayer::playStep() {
    if (boardLayer->getIsNext()) {
        // The player's move has begun: the board is shown whole while it resolves.
        boardLayer->setIsNext(false);
        isMoveDone = true;
        lowerStepNodes();
        removeCsbNode();
        if (blackBg) blackBg->setVisible(false);
    }
    if (isMoveDone && !boardLayer->isBusy && !boardLayer->isColorBombRunning) {
        isMoveDone = false;
        // Touches made while the move resolved are dropped, so a touch step that follows waits for
        // a new one.
        isTouched = false;
        stepNodes.clear();
        state = 2;
    }
    if (isTouchGoon) state = 2;
}

// A touch is not forgotten between touch steps: the touch that ends one ends
// the next one too, unless a move came between them.
void GuideLayer::finishStep() {
    if (isTouchGoon && !isTouched) return;
    // A move step was already cleaned up in playStep; only a touch step still has its cells
    // lifted.
    if (isTouchGoon) {
        lowerStepNodes();
        stepNodes.clear();
        removeCsbNode();
    }
    state = 0;
    stepShown = false;
    ++stepIndex;
}

void GuideLayer::endGuide() {
    qv::RefPtr<GuideLayer> keep(this);  // removing the layer below must not end it mid-call
    // state stays 3, so another update would end the guide and tell the delegate a second time.
    unscheduleUpdate();
    UserData* data = UserData::getInstance();
    data->setShouldGuide(guideId, true);
    if (guideId == kRewardGuide && !data->getGuideReward() && delegate) delegate->onGuideLayerReward();
    if (delegate) delegate->onGuideLayerEnd();
    removeFromParent();
}

GemCellEx* GuideLayer::pieceAt(const std::string& reference) const {
    std::optional<qv::GuideCell> at = qv::guideCellReference(reference);
    if (!at) return nullptr;
    GemCellEx* cell = boardLayer->safeGetCell(at->row, at->col, true);
    return cell && cell->specilElement != ELE_GAP ? cell : nullptr;
}

void GuideLayer::setHilightArea(const std::vector<std::string>& references) {
    for (const std::string& reference : references) {
        GemCellEx* cell = pieceAt(reference);
        if (!cell) continue;
        // Its lock picture is a child of the cell, and so rises with it.
        cell->setGlobalZOrder(kLiftedDepth);
        // The counted reference keeps the cell alive until the list is cleared, even if the board
        // lets go of it during the move.
        stepNodes.emplace_back(cell);
    }
}

void GuideLayer::addCsbNode(const std::string& fileName) {
    csbNode = qv::LayoutReader::createNode(fileName);
    if (!csbNode) return;  // the reader said why; the step goes on without its explanation
    addChild(csbNode, 1, kCsbNodeTag);
    height_fit::fitChildren(csbNode);
}

void GuideLayer::addFigner(const qv::GuideFinger& finger) {
    GemCellEx* from = pieceAt(finger.position);
    if (!from) return;
    qv::Sprite* hand = qv::Sprite::create(kFingerPicture);
    if (!hand) return;
    from->setIsGuideGem(true);
    qv::Vec2 start = placeOf(from);
    hand->setScale(kFingerScale);
    hand->setAnchorPoint({0, 1});
    hand->setPosition(start);
    hand->setGlobalZOrder(kFingerDepth);
    addChild(hand, 0, kFingerTag);
    stepNodes.emplace_back(hand);
    GemCellEx* to = pieceAt(finger.endposition);
    // Without a second piece the finger stands still on the first.
    if (!to) return;
    to->setIsGuideGem(true);
    // One round trip takes 0.6 + 0.6 = 1.2 seconds and repeats until the finger is removed.
    hand->runAction(
        qv::RepeatForever::create(qv::Sequence::create({qv::MoveTo::create(kFingerSlideSeconds, placeOf(to)),
                                                        qv::MoveTo::create(kFingerSlideSeconds, start)})));
}

bool GuideLayer::showsGuidedSwap(const qv::GuideStep& step) const {
    if (!step.finger) return false;
    GemCellEx* a = pieceAt(step.finger->position);
    GemCellEx* b = pieceAt(step.finger->endposition);
    if (!boardLayer->canTakePartInSwap(a) || !boardLayer->canTakePartInSwap(b)) return false;
    // Row and column distances are added: (3,4) and (3,5) give 1 and pass, the diagonal (3,4) and
    // (4,5) gives 2, and a piece paired with itself gives 0.
    return std::abs(a->row - b->row) + std::abs(a->col - b->col) == 1;
}

qv::Vec2 GuideLayer::placeOf(const GemCellEx* cell) const {
    // The cell's position counts in its parent's space, so it goes through world space to reach
    // this layer's.
    return convertToNodeSpace(cell->getParent()->convertToWorldSpace(cell->getPosition()));
}

void GuideLayer::lowerStepNodes() {
    for (const qv::RefPtr<qv::Node>& node : stepNodes) node->setGlobalZOrder(0);
    removeChildByTag(kFingerTag);
}

void GuideLayer::removeCsbNode() {
    if (!csbNode) return;
    csbNode->removeFromParent();
    // The pointer does not own the node, so it must not outlive the removal; null also makes a
    // second call do nothing.
    csbNode = nullptr;
}

bool GuideLayer::TouchBegan(qv::Touch*, qv::Event*) {
    isTouched = true;
    return true;
}
