// The board's reports: moves, score and goals to the display, combo
// announcements and goal flights, the win, and the loss with its offer of
// five more moves (for gems, or for a video once the player has turned the
// gems down); the video offer's answers and the video's reward.
#include "board/board_layer.h"
#include "platform/base/log.h"
#include "round/game_fight_scene.h"
#include "round/round_effects.h"
#include "services/host_bridge.h"
#include "services/sound_manager.h"
#include "services/user_data.h"

void GameFightScene::onBoardLayerGameOver(int score) {
    lastScore = score;
    if (isCanShowVedioAd() && UserData::getInstance()->getdeleteAdd5MovesTimes() > 0) {
        awaitingVideo_ =
            open(makeWatchRadioLayer(), "WatchRadioLayer", kWatchRadioTag, kWatchRadioZ) != nullptr;
    } else {
        open(makeBuyLayer(), "BuyLayer", kBuyLayerTag, kBuyLayerZ);
    }
    closeDialog(kConfirmBuyPropTag);
    closeDialog(kShopTag);
}

void GameFightScene::onUpdateCollectItemsNum(std::vector<CollectItem> items) {
    if (playLayer) playLayer->updateCollectNum(items);
}

void GameFightScene::onUpdateMoves() {
    int moves = playLayer->moves - 1;
    if (moves >= 0) playLayer->setMovesNum(moves);
}

void GameFightScene::onUpdateScores(int score) {
    if (playLayer) playLayer->setScoresNum(score);
}

void GameFightScene::onBoardLayerGameWin(int score, int stars) {
    awaitingVideo_ = false;
    roundWon_ = true;
    SoundManager::getInstance()->playEffect("sounds/game_win.ogg", false);
    open(makeWinLayer(score, stars), "WinLayer", kWinTag, kRoundEndZ);
}

void GameFightScene::onCreateComboEffect(int combo) {
    round_effects::announceCombo(this, combo, winSize);
}

void GameFightScene::onCellMoveToCollectPoint(qv::Vec2 point, COL_ITEMS_TYPE kind, qv::Sprite* picture) {
    // The display counts a goal down when its piece lands, with every goal collected by then.
    round_effects::flyGoal(this, point, kind, picture, winSize,
                           [this] { onUpdateCollectItemsNum(boardLayer->collectItems); });
}

void GameFightScene::onAdd5Moves(qv::Vec2) {
    boardLayer->movesLeft += kExtraMoves;
    playLayer->setMovesNum(boardLayer->movesLeft);
}

void GameFightScene::resumeWithExtraMoves() {
    int moves = playLayer->moves + kExtraMoves;
    playLayer->setMovesNum(moves);
    boardLayer->movesLeft = moves;
    boardLayer->setResumeGameFromGameLose();
}

void GameFightScene::onRadioLayerBuyBtnClick() {
    if (!isCanShowVedioAd()) return;
    qv::log("showvedio");
    showVedioAD();
}

void GameFightScene::onRadioLayerCloseBtnClick() {
    awaitingVideo_ = false;
    open(makeLoseLayer(lastScore), "LoseLayer", kLoseTag, kRoundEndZ);
}

void GameFightScene::onVideoWatched() {
    // Moves are the reward of the offer alone: not under the lose dialog, not after a win, not twice.
    if (!awaitingVideo_ || !boardLayer->isGameOver) {
        qv::log("GameFightScene: a video was watched while the round waits for none; no moves added");
        return;
    }
    qv::log("watch vedio ok");
    awaitingVideo_ = false;
    resumeWithExtraMoves();
    closeDialog(kWatchRadioTag);
}
