// Two specials swapped together, as the board shows them: each pair's
// sound and points (added straight to the score and shown on the dragged
// piece), the reach the rules give it (rules/reach.h), and for two colour
// bombs the blast over the whole window. The swap's dispatch (swapping.cpp)
// has marked both and fires what is marked afterwards.
#include "board/board_art.h"
#include "board/board_layer.h"
#include "board/rules/reach.h"
#include "platform/io/tiled_map.h"

namespace {

constexpr int kBoardBlastDepth = 6;

const char* pairSound(board::PairKind kind) {
    switch (kind) {
        case board::PairKind::TwoLines:
            return "sounds/sound_destroy_line_line.ogg";
        case board::PairKind::ExplosiveAndLine:
            return "sounds/20bomb_line.ogg";
        case board::PairKind::TwoColourBombs:
            return "sounds/sound_destroy_same_same.ogg";
        default:
            return nullptr;
    }
}

}  // namespace

void BoardLayer::explodeSpecialPair(int first, int second) {
    board::PairKind kind = board::pairKind(grid_->at(first), grid_->at(second));
    if (kind == board::PairKind::None) return;
    if (const char* sound = pairSound(kind)) board_art::playSound(sound);
    int points = board::pairPoints(kind);
    score += points;
    showCellScore(pictureOf(grid_->at(first).id), points);
    board::EffectChain chain = effectChain();
    board::reachOfPair(chain, kind, first, second);
    showChain(chain);
    if (kind != board::PairKind::TwoColourBombs) return;
    // The middle of the shown rows, in the board layer's space.
    qv::Vec2 middle((columns * kCellSize) / 2, (showBottomRow + showTopRow) * kCellSize / 2);
    board_art::playEffectOnce("effect/play_effect_daojishi_quanping_baozha.csb", this,
                              convertToNodeSpace(tiledMap->convertToWorldSpace(middle)), kBoardBlastDepth);
}
