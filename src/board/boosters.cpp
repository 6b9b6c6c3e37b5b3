// Boosters on the board. In the round: the display sends the booster the
// player chose ("event_users_use_prop"), the board shows its tip marker on a
// random usable piece, a touch moves the marker to another piece, and the
// confirmation ("event_users_use_prop_click") applies the booster and takes
// one off the player's count: 1001 removes the piece alone, 1002 makes it
// an explosive that fires, 1003 a column piece firing with the nearest
// usable piece of its row as a row piece, 1004 gives five more moves.
// Before the round: the boosters ticked in the level-start dialog fly in on
// Bezier curves to random plain pieces and make them specials, and the
// round begins when the first lands.
// A booster use is no move: it spends none, ticks no bomb and spreads no
// virus. A confirmation that comes while the board is still resolving waits
// for the board to come to rest. A booster without a usable target is not
// applied and stays on the count; so does one whose round is decided while
// it waits. A pre-round booster is taken off the count when it lands.
// Depends on the cascade (removeCombo), the specials (markExplosions, the
// creation effect), move_player's test of a still board, the player data
// and the pre-round choice.
#include <cstdio>

#include "board/board_art.h"
#include "board/board_layer.h"
#include "board/move_player.h"
#include "board/rules/picks.h"
#include "platform/action/composite.h"
#include "platform/action/instant.h"
#include "platform/action/tweens.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/io/tiled_map.h"
#include "platform/runtime/director.h"
#include "platform/runtime/event_dispatcher.h"
#include "platform/runtime/events.h"
#include "platform/scene/sprite.h"
#include "services/data_factory.h"
#include "services/user_data.h"

namespace {

constexpr int kHammer = 1001;     // removes the piece
constexpr int kBomb = 1002;       // an explosive on the piece
constexpr int kCross = 1003;      // a column piece and a row piece beside it
constexpr int kFiveMoves = 1004;  // five more moves
constexpr int kPreRoundIds[] = {2001, 2002, 2003};

constexpr float kAboveBoard = 1;  // the display's dimming lies over the board, not over these
constexpr float kNormalDrawing = 0;
constexpr double kWaitTick = 0.02;
constexpr double kFlightTime = 1.0;
constexpr float kFlightRise = 100;
constexpr float kFlightScale = 0.7f;

std::string numberedPicture(const char* pattern, int n) {
    char name[64];
    std::snprintf(name, sizeof name, pattern, n);
    return name;
}

void showPicture(qv::Sprite* sprite, const std::string& file) {
    if (qv::SpriteFrame* frame = board_art::pictureFrame(file)) sprite->setSpriteFrame(frame);
}

// Boosters bought or won are stored counts; the display redraws them on this event.
void takeOneOff(int propId) {
    UserData* data = UserData::getInstance();
    data->updatePropInfo(propId, data->getOnePropInfo(propId) - 1);
    qv::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(BoardLayer::kUpdatePropNumEvent);
}

GemCellModifier preRoundModifier(int propId) {
    switch (propId) {
        case 2001:
            // Odd draws make a row piece, even ones a column piece.
            return qv::SharedRandom::shared().next() % 2 == 1 ? MODIFIER_ROW_REMOVE : MODIFIER_COLUMN_REMOVE;
        case 2002:
            return MODIFIER_EXPLOSIVE;
        default:
            return MODIFIER_HYPERCUBE;
    }
}

}  // namespace

// Bound to the board: they go with it (Node's cleanup and destructor remove
// a node's listeners), and a board not in a running scene hears nothing.
void BoardLayer::addUseItemListeners() {
    qv::EventDispatcher* events = qv::Director::getInstance()->getEventDispatcher();
    auto payload = [](qv::EventCustom* event) { return event->getUserData().asInt(); };
    events->addEventListenerWithSceneGraphPriority(
        qv::EventListenerCustom::create(kUsePropEvent,
                                        [this, payload](qv::EventCustom* e) { onUseItemChosen(payload(e)); }),
        this);
    events->addEventListenerWithSceneGraphPriority(
        qv::EventListenerCustom::create(kUsePropClickEvent,
                                        [this, payload](qv::EventCustom* e) { onUseItemClick(payload(e)); }),
        this);
}

void BoardLayer::onUseItemChosen(int propId) {
    if (propId < kHammer || propId > kFiveMoves) {
        qv::log("booster %d is not one of the round's; ignored", propId);
        return;
    }
    // Chosen again before the first was confirmed or cancelled: the first's marker goes.
    if (isUseItemMode) dropUseItemTarget();
    useItemId = propId;
    isUseItemMode = true;
    hideHint();
    if (propId == kFiveMoves) return;
    updataUserItemTip(useItemId, true);
}

void BoardLayer::setItemTarget(GemCellEx* cell) {
    itemTargetGem = cell;
    itemTargetHold_ = cell;
}

void BoardLayer::updataUserItemTip(int propId, bool pickRandom) {
    if (itemTargetGem) board_art::setGlobalDepth(itemTargetGem, kNormalDrawing);
    GemCellEx* target = selectedGem;
    if (pickRandom) {
        int slot = board::drawShownPiece(*grid_, configMapItem.row, false,
                                         [this](int range) { return randomBelowLcg(range); });
        target = slot >= 0 ? cells[slot] : nullptr;
        if (!target) {
            // The player may still pick an obstacle by touch.
            qv::log("booster %d: no piece in view to offer as its target", propId);
            if (useItemTipNode) useItemTipNode->setVisible(false);
            setItemTarget(nullptr);
            return;
        }
        selectGem(target);
    }
    if (!target) return;
    setItemTarget(target);
    board_art::setGlobalDepth(target, kAboveBoard);
    // Without its layout the booster still works, unmarked.
    if (!useItemTipNode) return;
    if (auto* icon = dynamic_cast<qv::Sprite*>(useItemTipNode->getChildByName("icon")))
        showPicture(icon, numberedPicture("images/item_neibu_icon_%d.png", propId - 1000));
    if (!useItemTipNode->isVisible()) {
        useItemTipNode->setVisible(true);
        board_art::setGlobalDepth(useItemTipNode, kAboveBoard);
    }
    useItemTipNode->setPosition(target->getPosition());
}

void BoardLayer::onUseItemClick(int confirm) {
    if (!isUseItemMode) {
        qv::log("booster: a confirmation came without a booster chosen; ignored");
        return;
    }
    isUseItemMode = false;
    PendingUseItem use{useItemId, itemTargetGem ? itemTargetGem->pieceId : 0};
    dropUseItemTarget();
    if (confirm != 1) return;
    pendingUseItems_.push_back(use);
    applyPendingUseItems();
}

// The marker goes, the target is drawn like the others again, and the
// selection made for the booster ends with it.
void BoardLayer::dropUseItemTarget() {
    if (useItemTipNode) useItemTipNode->setVisible(false);
    if (itemTargetGem) board_art::setGlobalDepth(itemTargetGem, kNormalDrawing);
    setItemTarget(nullptr);
    deselectCurrentGem();
}

bool BoardLayer::isRoundDecided() const {
    return isGameOver || isMovesOut || isBonusTime || isTargetDone;
}

// A booster confirmed while a move still resolves (the display does not
// wait) would start a second wave in the middle of the first: it waits for
// the board to be still. One whose round is decided meanwhile is not used.
void BoardLayer::applyPendingUseItems() {
    while (!pendingUseItems_.empty()) {
        if (isRoundDecided()) {
            for (const PendingUseItem& use : pendingUseItems_)
                qv::log("booster %d: the round is decided; the booster is kept", use.propId);
            pendingUseItems_.clear();
            break;
        }
        if (!move_player::isAtRest(*this)) {
            if (!isScheduled(kUseItemWaitKey))
                schedule([this](float) { applyPendingUseItems(); }, kWaitTick, kUseItemWaitKey);
            return;
        }
        PendingUseItem use = pendingUseItems_.front();
        pendingUseItems_.erase(pendingUseItems_.begin());
        useItem(use.propId, use.targetId);
    }
    unschedule(kUseItemWaitKey);
}

// A piece the player may aim a booster at, still on the board, in view.
bool BoardLayer::isUsableTarget(int slot) const {
    if (slot < 0 || !grid_->inWindow(grid_->rowOf(slot), grid_->colOf(slot))) return false;
    const board::Piece& piece = grid_->at(slot);
    bool isHole = piece.kind == ELE_GAP || piece.role == ELE_GAP || piece.role == ELE_GAP2_MARK;
    return !piece.isLock && !isHole && piece.canExplode;
}

void BoardLayer::useItem(int propId, int targetId) {
    int slot = targetId ? slotOf(targetId) : -1;
    if (propId != kFiveMoves && !isUsableTarget(slot)) {
        qv::log("booster %d: no piece to use it on; the booster is kept", propId);
        return;
    }
    if (UserData::getInstance()->getOnePropInfo(propId) < 1) {
        qv::log("booster %d: none left to use", propId);
        return;
    }
    takeOneOff(propId);
    switch (propId) {
        case kHammer:
            // Removed as if lined up: a special taken this way does not fire.
            grid_->at(slot).isMarked = true;
            grid_->at(slot).removeType = REMOVE_MATCH;
            showGrid();
            removeCombo();
            break;
        case kBomb:
            fireUseItem(slot, MODIFIER_EXPLOSIVE);
            break;
        case kCross:
            if (int partner = board::nearestRowPartner(*grid_, slot); partner >= 0) {
                grid_->at(partner).isMarked = true;
                grid_->at(partner).isInvincible = false;
                grid_->at(partner).modifier = MODIFIER_ROW_REMOVE;
            }
            fireUseItem(slot, MODIFIER_COLUMN_REMOVE);
            break;
        default:
            if (delegate) delegate->onAdd5Moves(qv::Vec2(0, 0));
            break;
    }
}

void BoardLayer::fireUseItem(int slot, GemCellModifier modifier) {
    board::Piece& target = grid_->at(slot);
    target.isMarked = true;
    target.isInvincible = false;
    target.modifier = modifier;
    showGrid();
    markExplosions();
    // The reach is marked now. A stone or cloud that outlives its hit must
    // not keep the special: it would go off again at every later hit.
    if (!target.isColorGem() && target.kind != ELE_HYPERCUBE) target.modifier = MODIFIER_NONE;
    showGrid();
    removeCombo();
}

void BoardLayer::cbGameStartAction() {
    DataFactoryC* choice = DataFactoryC::getInstance();
    PropInfo selected = choice->getSelected();
    bool anyFlying = false;
    for (int propId : kPreRoundIds) {
        int* ticked = selected.forId(propId);
        if (*ticked != 1) continue;
        *ticked = 0;
        // Spent since it was ticked: it does not land free.
        if (UserData::getInstance()->getOnePropInfo(propId) <= 0) {
            qv::log("pre-round booster %d: none owned any more; not played", propId);
        } else if (int target = board::drawShownPiece(*grid_, configMapItem.row, true,
                                                      [this](int range) { return randomBelowLcg(range); });
                   target >= 0) {
            flyPreRoundBooster(propId, grid_->at(target).id);
            anyFlying = true;
        } else {
            qv::log("pre-round booster %d: no plain piece in view; the booster is kept", propId);
        }
    }
    choice->setSelected(selected);
    if (!anyFlying) beginRound();
}

// From the map's left edge to a target in its left half, else from as far
// right of the target as half the map's width; arching 100 above the start.
void BoardLayer::flyPreRoundBooster(int propId, int targetId) {
    qv::Sprite* picture = qv::Sprite::create();
    showPicture(picture, numberedPicture("images/item_waibu_icon_%d.png", propId - 2000));
    picture->setScale(kFlightScale);
    qv::Vec2 to = pictureOf(targetId)->getPosition();
    float halfWidth = tiledMap->getContentSize().width / 2;
    qv::Vec2 from = to.x < halfWidth ? qv::Vec2(0, to.y) : qv::Vec2(to.x + halfWidth, to.y);
    picture->setPosition(from);
    tiledMap->addChild(picture, kPreRoundBoosterDepth);
    board_art::setGlobalDepth(picture, kAboveBoard);
    qv::Vec2 control((from.x + to.x) / 2, from.y + kFlightRise);
    picture->runAction(
        qv::Sequence::create({qv::BezierTo::create(kFlightTime, qv::BezierConfig{control, control, to}),
                              qv::CallFunc::create([this, propId, targetId](qv::Node* node) {
                                  node->removeFromParent();
                                  cbPreRoundBoosterLanded(propId, targetId);
                              })}));
}

// Two boosters may have drawn the same piece: the one landing last decides its special.
void BoardLayer::cbPreRoundBoosterLanded(int propId, int targetId) {
    int slot = slotOf(targetId);
    if (UserData::getInstance()->getOnePropInfo(propId) <= 0) {
        qv::log("pre-round booster %d: none owned any more when it landed; not played", propId);
    } else if (slot >= 0) {
        grid_->at(slot).modifier = preRoundModifier(propId);
        showGrid();
        changeModifierSoon(targetId);
        takeOneOff(propId);
    } else {
        qv::log("pre-round booster %d: its piece left the board in flight", propId);
    }
    if (!isGameStart) beginRound();
}

void BoardLayer::beginRound() {
    isGameStart = true;
    startRoundTimers();
}
