// Special pieces on the board as the board shows them: how a piece becomes
// special (its creation effect, new picture and idle aura), the firing
// effects with their points, and the effect every removed piece leaves
// behind. How far an effect reaches is the rules' (rules/reach.h). What two specials swapped together do is
// power_pairs.cpp; the colour bomb's sequence is color_bomb.cpp.
// Effects are layouts played once in the level map node; the idle aura and
// the cloud's puff show only above the host's application level 10.
// Depends on the cascade (the waves), obstacles.cpp (locks), scoring.cpp.
#include "board/board_art.h"
#include "board/board_layer.h"
#include "board/rules/obstacles.h"
#include "board/rules/reach.h"
#include "board/rules/scoring.h"
#include "platform/action/delayed_call.h"
#include "platform/io/tiled_map.h"

namespace {

constexpr float kFiringDelay = 0.32f;
constexpr double kNewPictureDelay = 0.2;
constexpr int kLinePoints = 200;
constexpr int kBlastPoints = 240;
// Effects above this application level of the host only.
constexpr int kRichEffectsAbove = 10;

constexpr int kCreationDepth = 13;
constexpr float kCreationScale = 1.6f;
constexpr int kBlastDepth = 99;
constexpr float kBlastScale = 1.2f;
constexpr int kLineDepth = 96;
constexpr float kLineScale = 1.08f;
constexpr int kRemovalDepth = 6;
constexpr float kAboveBoard = 1;

constexpr const char* kCreateSound = "sounds/effect_create_special.ogg";
constexpr const char* kBlastSound = "sounds/effect_destroy_range.ogg";
constexpr const char* kLineSound = "sounds/effect_destroy_line.ogg";
constexpr const char* kClearSound = "sounds/effect_clear_normal.ogg";
constexpr const char* kVirusSound = "sounds/effect_bingdu_destroy.ogg";

// Red, yellow, green, blue, then the fifth and sixth colours (orange and
// pink gems): the effect files keep the names the effects were first made under.
constexpr const char* kLineEffects[] = {
    "effect/play_effect_hengxiao_red.csb",    "effect/play_effect_hengxiao_yellow.csb",
    "effect/play_effect_hengxiao_green.csb",  "effect/play_effect_hengxiao_blue.csb",
    "effect/play_effect_hengxiao_purple.csb", "effect/play_effect_hengxiao_pink.csb"};
constexpr const char* kGemRemovalEffects[] = {
    "effect/play_effect_yuansuxiaochu_red.csb",    "effect/play_effect_yuansuxiaochu_yellow.csb",
    "effect/play_effect_yuansuxiaochu_green.csb",  "effect/play_effect_yuansuxiaochu_blue.csb",
    "effect/play_effect_yuansuxiaochu_purple.csb", "effect/play_effect_yuansuxiaochu_pink.csb"};

qv::Vec2 centreOf(const GemCellEx* cell) {
    return {cell->getContentSize().width / 2, cell->getContentSize().height / 2};
}

struct Aura {
    const char* layout;
    int depth;
    float rotation;
    float scale;
};

const Aura* auraFor(GemCellModifier modifier) {
    static const Aura kExplosive{"effect/play_effect_fangxiao_daiji.csb", 99, 0, 2};
    static const Aura kRow{"effect/play_effect_hengshuxiao_daiji.csb", 250, 0, 1.5f};
    static const Aura kColumn{"effect/play_effect_hengshuxiao_daiji.csb", 250, 90, 1.5f};
    static const Aura kColourBomb{"effect/play_effect_fangxiao_daiji.csb", 99, 0, 2.2f};
    switch (modifier) {
        case MODIFIER_EXPLOSIVE:
            return &kExplosive;
        case MODIFIER_ROW_REMOVE:
            return &kRow;
        case MODIFIER_COLUMN_REMOVE:
            return &kColumn;
        case MODIFIER_HYPERCUBE:
            return &kColourBomb;
        default:
            return nullptr;
    }
}

}  // namespace

qv::Node* BoardLayer::addEffect(const char* csbName, qv::Vec2 at, int depth, float scale,
                                std::function<void()> atEnd) {
    qv::Node* effect = board_art::playEffectOnce(csbName, tiledMap, at, depth, std::move(atEnd));
    if (effect) effect->setScale(effect->getScaleX() * scale, effect->getScaleY() * scale);
    return effect;
}

// Runs 0.02 s after a piece was made special, on its picture (which may
// have left the board meanwhile: then only the picture takes its form).
void BoardLayer::cbChangeGemModifierAction(int id) {
    qv::RefPtr<GemCellEx> cell = pictureOf(id);
    if (!cell) return;
    int slot = slotOf(id);
    if (slot >= 0 && grid_->at(slot).isLock) {
        if (board::removeLock(grid_->at(slot))) lockRemovedEffect(cell.get());
        showGrid();
    }
    board_art::playSound(kCreateSound);
    // The middle of the piece, whatever the size of its picture.
    if (qv::Node* effect = board_art::playEffectOnce("effect/play_effect_hecheng.csb", cell.get(),
                                                     centreOf(cell.get()), kCreationDepth)) {
        effect->setAnchorPoint(qv::Vec2(0.5f, 0.5f));
        effect->setScale(kCreationScale);
    }
    cell->runAction(qv::DelayedCall::create(kNewPictureDelay, [this, id](qv::Node* node) {
        auto* gem = static_cast<GemCellEx*>(node);
        int at = slotOf(id);
        if (at >= 0) board::takeSpecialForm(grid_->at(at));
        gem->updateTex();
        if (at >= 0) showGrid();
        cellModiferEffect(gem);
    }));
}

void BoardLayer::cellModiferEffect(GemCellEx* cell) {
    cell->removeChildByTag(kIdleAuraTag);
    const Aura* aura = auraFor(cell->modifier);
    // The aura is only a picture: a board that draws nothing goes without.
    if (!aura || appLevel <= kRichEffectsAbove || !board_art::effectsDrawn()) return;
    qv::Node* node = board_art::loadLayout(aura->layout, true);
    if (!node) return;
    node->setPosition(centreOf(cell));
    node->setRotation(aura->rotation);
    node->setScale(node->getScaleX() * aura->scale, node->getScaleY() * aura->scale);
    node->setTag(kIdleAuraTag);
    cell->addChild(node, aura->depth);
}

float BoardLayer::beforeExplosiveAction() {
    bool fired = false;
    for (const board::Piece& piece : grid_->pieces) {
        if (piece.empty() || !piece.isMarked || piece.isInvincible || piece.role == ELE_GAP) continue;
        GemCellEx* cell = pictureOf(piece.id);
        bool row = piece.removeType == REMOVE_ROW && piece.modifier == MODIFIER_ROW_REMOVE;
        bool column = piece.removeType == REMOVE_COLUMN && piece.modifier == MODIFIER_COLUMN_REMOVE;
        if (row || column) {
            cellRowOrColCrushEffect(cell, row ? COMBO_ROW : COMBO_COLUMN);
            ++scoreTally[board::kLineFiredCount];
            showCellScore(cell, kLinePoints);
            fired = true;
        } else if (piece.removeType == REMOVE_EXPLOSIVE && piece.modifier == MODIFIER_EXPLOSIVE &&
                   piece.role == ELE_NORMAL && !piece.isLock) {
            cell->removeChildByTag(kIdleAuraTag);
            board_art::playSound(kBlastSound);
            if (qv::Node* blast = addEffect("effect/play_effect_3X3baozha.csb", cell->getPosition(),
                                            kBlastDepth, kBlastScale))
                board_art::setGlobalDepth(blast, kAboveBoard);
            ++scoreTally[board::kExplosiveFiredCount];
            showCellScore(cell, kBlastPoints);
            fired = true;
        }
    }
    return fired ? kFiringDelay : 0;
}

void BoardLayer::cellRowOrColCrushEffect(GemCellEx* cell, ComboDirection dir) {
    cell->removeChildByTag(kIdleAuraTag);
    if (cell->eleType < ELE_RED || cell->eleType > ELE_PINK) return;
    board_art::playSound(kLineSound);
    qv::Node* line =
        addEffect(kLineEffects[cell->eleType - ELE_RED], cell->getPosition(), kLineDepth, kLineScale);
    if (!line) return;
    if (dir == COMBO_COLUMN) line->setRotation(90);
    board_art::setGlobalDepth(line, kAboveBoard);
}

void BoardLayer::cellNormalCrushEffect(GemCellEx* cell) {
    const char* layout = nullptr;
    const char* sound = nullptr;
    if (cell->eleType >= ELE_RED && cell->eleType <= ELE_PINK) {
        layout = kGemRemovalEffects[cell->eleType - ELE_RED];
        sound = kClearSound;
    } else if (cell->eleType == ELE_LEAF) {
        layout = "effect/play_effect_tielian.csb";
        sound = kClearSound;
    } else if (cell->eleType == ELE_VIRUS) {
        layout = "effect/play_effect_bingduxiaochu.csb";
        sound = kVirusSound;
    } else if (cell->eleType == ELE_CLOUD) {
        if (appLevel > kRichEffectsAbove) layout = "effect/play_effect_cloud.csb";
        sound = kClearSound;
    }
    if (sound) board_art::playSound(sound);
    qv::RefPtr<GemCellEx> removed = cell;
    if (layout)
        addEffect(layout, cell->getPosition(), kRemovalDepth, 1, [removed] { removed->removeFromParent(); });
    else
        cell->removeFromParent();
}

void BoardLayer::onGemExplosiveModifier(GemCellEx* cell) {
    if (cell) cell->setGemRemoveTypeBaseModifer();
}

void BoardLayer::onGemRowRemoveModifier(GemCellEx* cell) {
    if (cell) cell->setGemRemoveTypeBaseModifer();
}

void BoardLayer::onGemColumnRemoveModifier(GemCellEx* cell) {
    if (cell) cell->setGemRemoveTypeBaseModifer();
}

void BoardLayer::onGemHypercubeModifier(GemCellEx* cell) {
    if (cell) cell->setGemRemoveTypeBaseModifer();
}
