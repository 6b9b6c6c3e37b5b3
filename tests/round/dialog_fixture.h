// The round's dialogs under test, each on a running scene of its own, with
// the recording host and silent audio: a delegate that writes down what it
// is told, presses on the dialog's buttons as a finger makes them, and
// content a test can replace (a layout without a node, a broken animation).
//
//   auto* win = show(WinLayer::create(5000, 7, 3));
//   advance(1);
//   press("btn_next");
//   EXPECT_THAT(answers.told, ElementsAre("win next"));
#pragma once

#include <string>
#include <vector>

#include "platform/scene/scene.h"
#include "round/buy_layer_delegate.h"
#include "round/confirm_buy_prop_delegate.h"
#include "round/lose_layer_delegate.h"
#include "round/pause_layer_delegate.h"
#include "round/win_layer_delegate.h"
#include "round_fixture.h"

// What the dialogs tell their owner, in order: "win next", "win retry",
// "win exit", "lose retry", "lose exit", "buy", "give up", "pause retry",
// "pause home", "confirm buy 1001", "more gems", "confirm close".
struct DialogAnswers : WinLayerDelegate,
                       LoseLayerDelegate,
                       BuyLayerDelegate,
                       PauseLayerDelegate,
                       ConfirmBuyPropDelegate {
    void onWinLayerRetryCopy() override { told.push_back("win retry"); }
    void onWinLayerNextCopy(qv::Node*) override { told.push_back("win next"); }
    void onWinLayerExitCopy() override { told.push_back("win exit"); }
    void onLoseLayerRetryCopy() override { told.push_back("lose retry"); }
    void onLoseLayerExitCopy() override { told.push_back("lose exit"); }
    void onBuyLayerBuyBtnClick(int) override { told.push_back("buy"); }
    void onBuyLayerCloseBtnClick() override { told.push_back("give up"); }
    void onPauseLayerRetryCopy() override { told.push_back("pause retry"); }
    void onPauseLayerHomeCopy() override { told.push_back("pause home"); }
    void onConfirmBuyPropBuy(int propId, qv::Node*) override {
        told.push_back("confirm buy " + std::to_string(propId));
    }
    void onConfirmBuyAddGoldClick() override { told.push_back("more gems"); }
    void onConfirmBuyCloseClick() override { told.push_back("confirm close"); }

    std::vector<std::string> told;
};

class DialogTest : public RoundTest {
protected:
    void TearDown() override;

    // The dialog, told to report to `answers`, on a running scene of its own
    // (null stays null); one frame passes.
    template <typename Dialog>
    Dialog* show(Dialog* dialog) {
        if (dialog) dialog->delegate = &answers;
        showNode(dialog);
        return dialog;
    }
    void showNode(qv::Node* dialog);
    // A touch begins and ends on the middle of the topmost visible node of that name.
    void press(const std::string& name);
    // Whether a visible node of that name is in the running scene.
    bool onScreen(const std::string& name) const;
    // What the topmost visible text of that name shows ("" for none).
    std::string textOf(const std::string& name) const;

    // From now on the content file `name` ("ui/ui_win.json") reads as `text`.
    void replaceContent(const std::string& name, const std::string& text);
    // The shipped text of a content file, with every `from` in it made `to`.
    static std::string shippedWith(const std::string& name, const std::string& from, const std::string& to);

    DialogAnswers answers;
};
