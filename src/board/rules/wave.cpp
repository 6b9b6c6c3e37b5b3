/*
 * Applies one removal wave to the grid in three passes that share the grid, the tally and one
 * growing event list. The passes hand work on through flags on the pieces: marks are read first to
 * find new specials, then to damage what lies under and beside cleared gems, and last to empty the
 * slots. Events name pieces by id, since a slot may be empty by the time they are read. The flags
 * outlast the pass, so resetInvincibleStatus has to follow before the next wave is marked.
 */
#include "board/rules/wave.h"

#include <algorithm>

#include "board/rules/goals.h"
#include "board/rules/obstacles.h"

namespace board {
namespace {

constexpr int kHitPoints = 100;
constexpr int kDiamondLabel = 500;  // shown only: the hit's 100 is all the score gets

// Good for one run: run() moves the result out. It holds references, so the grid and the tally
// must outlive it.
class Wave {
public:
    Wave(Grid& grid, ScoreTally& tally, int comboCount) : grid_(grid), tally_(tally), combo_(comboCount) {
        // A removed gem tells three events: room for one a slot seldom grows.
        result_.events.reserve(grid.pieces.size());
    }

    WaveResult run() {
        // The order matters. The first two passes look at marked pieces and their kinds, which
        // removeMarkedPieces wipes from the slots.
        turnNewSpecials();
        dealSideEffects();
        removeMarkedPieces();
        return std::move(result_);
    }

private:
    void add(WaveEvent::Kind kind, int id, int value = 0) { result_.events.push_back({kind, id, value}); }

    // A marked, ordinary neighbour of the same kind: the line the special was made from.
    bool hasMarkedPartner(int row, int col) const {
        static constexpr int kSides[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
        ELE_TYPE kind = grid_.at(grid_.index(row, col)).kind;
        return std::any_of(std::begin(kSides), std::end(kSides), [&](const int* side) {
            const Piece* n = grid_.shown(row + side[0], col + side[1]);
            return n && n->isMarked && !n->isInvincible && n->kind == kind;
        });
    }

    // The pieces that become specials in this wave take their new form shortly.
    void turnNewSpecials() {
        for (int row = grid_.showBottomRow; row < grid_.showTopRow; ++row) {
            for (int col = 0; col < grid_.columns; ++col) {
                Piece& piece = grid_.at(grid_.index(row, col));
                if (piece.empty()) continue;
                // A mark that landed on a hole is dropped here, before the later passes read it.
                if (piece.isHole()) {
                    piece.isMarked = false;
                    piece.modifier = MODIFIER_NONE;
                    piece.removeType = REMOVE_DEFAULT;
                    piece.canSwap = piece.canExplode = false;
                    continue;
                }
                if (!piece.isInvincible) continue;
                // A hypercube is announced without a partner; any other special needs a marked
                // neighbour of its kind. Just the event is added, the piece itself stays as it is.
                if (piece.modifier == MODIFIER_HYPERCUBE || hasMarkedPartner(row, col))
                    add(WaveEvent::TakeFormSoon, piece.id);
            }
        }
    }

    // Each cleared gem (and each new special) breaks the glass under it and,
    // unless an explosion took it, hits its four neighbours.
    void dealSideEffects() {
        static constexpr int kNeighbours[4][2] = {
            {-1, 0}, {1, 0}, {0, 1}, {0, -1}};  // below, above, right, left
        for (int row = grid_.showBottomRow; row < grid_.showTopRow; ++row) {
            for (int col = 0; col < grid_.columns; ++col) {
                int slot = grid_.index(row, col);
                Piece& piece = grid_.at(slot);
                // A locked piece deals no side effects, and a pending isNewModifier on it stays
                // set.
                if (piece.empty() || piece.isLock) continue;
                bool cleared = piece.isMarked && !piece.isInvincible &&
                               (piece.isColorGem() || piece.kind == ELE_HYPERCUBE);
                // A new special is invincible and so not "cleared", yet it deals the same side
                // effects once; resetting the flag stops it from dealing them again in the next
                // wave.
                if (!cleared && !piece.isNewModifier) continue;
                piece.isNewModifier = false;
                breakGlassUnder(slot);
                if (piece.isExplodeRemove) {
                    // Reset because a piece with a pending special survives the wave, and a stale
                    // flag would keep it from hitting its neighbours later.
                    piece.isExplodeRemove = false;
                    continue;
                }
                for (const auto& n : kNeighbours) {
                    // Hits are not merged: a stone between two cleared gems is hit twice in one
                    // wave, unless the first hit destroys it.
                    if (grid_.inWindow(row + n[0], col + n[1]))
                        hitNeighbour(grid_.index(row + n[0], col + n[1]));
                }
            }
        }
    }

    void breakGlassUnder(int slot) {
        Glass& glass = grid_.glass[slot];
        if (glass.empty()) return;
        add(WaveEvent::GlassCracked, glass.id, glass.layers);
        // The points grow with the combo: 100 at combo 0, 300 at combo 2.
        add(WaveEvent::Label, glass.id, 100 * (combo_ + 1));
        // Counts layers, not panes: glass of two layers adds one now and one when its last layer
        // breaks.
        ++tally_[kGlassCount];
        if (glass.layers >= 2) {
            glass.layers -= 1;
            return;
        }
        result_.glassDestroyed = true;
        add(WaveEvent::Goal, glass.id, goalKindOf(ELE_GLASS));
        add(WaveEvent::Gone, glass.id, 1);
        glass = {};
    }

    void hitNeighbour(int slot) {
        Piece& neighbour = grid_.at(slot);
        if (neighbour.empty()) return;
        // Virus and leaf share the removal below the switch; stone and cloud return early because
        // they may survive the hit.
        switch (neighbour.role) {
            case ELE_VIRUS:
                result_.virusDestroyed = true;
                ++tally_[kVirusCount];
                break;
            case ELE_LEAF:
                ++tally_[kLeafCount];
                break;
            case ELE_STONE:
                hitStoneAt(slot);
                return;
            case ELE_CLOUD:
                hitCloudAt(slot);
                return;
            default:
                return;
        }
        // A virus or a leaf next to a cleared gem goes.
        add(WaveEvent::Label, neighbour.id, kHitPoints);
        add(WaveEvent::Gone, neighbour.id, 1);
        neighbour = {};
    }

    void hitStoneAt(int slot) {
        Piece& stone = grid_.at(slot);
        ++tally_[kStoneHitCount];
        // Sent before hitStone, so that the event carries the value from before the hit.
        add(WaveEvent::StoneHit, stone.id, stone.stoneType);
        add(WaveEvent::Label, stone.id, kHitPoints);
        if (!hitStone(stone)) return;
        add(WaveEvent::Gone, stone.id, 0);
        stone = {};
    }

    void hitCloudAt(int slot) {
        Piece& cloud = grid_.at(slot);
        add(WaveEvent::Label, cloud.id, kHitPoints);
        ++tally_[kCloudHitCount];
        if (!hitCloud(cloud)) return;
        if (cloud.hasDiamond) {
            add(WaveEvent::Label, cloud.id, kDiamondLabel);
            add(WaveEvent::Goal, cloud.id, goalKindOf(cloud.kind));
        }
        add(WaveEvent::Gone, cloud.id, 1);
        cloud = {};
    }

    // Every marked piece of the whole board goes, unless it turns into its
    // pending special, only loses its lock, or is an obstacle that takes a hit.
    void removeMarkedPieces() {
        for (int slot = 0; slot < grid_.size(); ++slot) {
            Piece& piece = grid_.at(slot);
            if (piece.empty() || !piece.isMarked || piece.isInvincible) continue;
            // True when an effect took the piece. A piece taken by a match loses its pending
            // special and goes through the branches below.
            bool fired = piece.removeType != REMOVE_MATCH && piece.removeType != REMOVE_DEFAULT;
            if (fired && piece.pendingModifier != MODIFIER_NONE) {
                piece.modifier = piece.pendingModifier;
                piece.pendingModifier = MODIFIER_NONE;
                // The piece stays marked, and being invincible is what spares it. isNewModifier is
                // set after the side effects were dealt, so it is left for a later wave's
                // dealSideEffects.
                piece.isInvincible = piece.isNewModifier = true;
                add(WaveEvent::TakeFormSoon, piece.id);
            } else if (piece.isLock) {
                // The piece stays in its slot, and the label shows whether or not the lock came
                // off; the tally gets nothing.
                if (removeLock(piece)) add(WaveEvent::LockRemoved, piece.id);
                add(WaveEvent::Label, piece.id, kHitPoints);
            } else if (piece.role == ELE_STONE) {
                hitStoneAt(slot);
            } else if (piece.role == ELE_CLOUD) {
                hitCloudAt(slot);
            } else if (!piece.isHole() && piece.role != ELE_VIRUS_MAKER) {
                remove(piece);
            }
        }
    }

    // The remove type picks both the label's points and the tally entry. The slot is emptied last,
    // as the events need the id and kind.
    void remove(Piece& piece) {
        if (piece.role == ELE_VIRUS) result_.virusDestroyed = true;
        add(WaveEvent::Goal, piece.id, goalKindOf(piece.kind));
        add(WaveEvent::Label, piece.id, removalPoints(piece.removeType, combo_));
        ++tally_[removalEntry(piece.removeType)];
        add(WaveEvent::Gone, piece.id, 1);
        piece = {};
    }

    Grid& grid_;
    ScoreTally& tally_;
    int combo_;
    WaveResult result_;
};

}  // namespace

// Counts are added to what the tally already holds; nothing is zeroed here.
WaveResult removalWave(Grid& grid, ScoreTally& tally, int comboCount) {
    return Wave(grid, tally, comboCount).run();
}

// Covers the whole board, not just the window. Marks and invincibility must go together: a fresh
// special that kept its mark but lost its invincibility would be removed by the next wave.
void resetInvincibleStatus(Grid& grid) {
    for (Piece& piece : grid.pieces) {
        if (piece.empty()) continue;
        piece.isInvincible = piece.isMarked = piece.isExploded = false;
    }
}

}  // namespace board
