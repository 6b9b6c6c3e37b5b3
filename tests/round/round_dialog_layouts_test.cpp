// The layouts of the round's dialogs as shipped hold every node their
// dialogs need; a layout without any one of them makes the dialog fail to
// open, with one log line that names the dialog, the layout and the node.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "dialog_fixture.h"
#include "round/buy_layer.h"
#include "round/confirm_buy_prop.h"
#include "round/lose_layer.h"
#include "round/pause_layer.h"
#include "round/rate_layer.h"
#include "round/win_layer.h"

namespace {

// Adds nothing of its own; it gives these tests a suite name on top of the shared dialog fixture.
class RoundDialogLayoutsTest : public DialogTest {};

TEST_F(RoundDialogLayoutsTest, ADialogWhoseLayoutLacksANodeDoesNotOpenAndSaysWhichOne) {
    struct Case {
        const char* dialog;
        const char* layout;  // a content file
        std::vector<const char*> nodes;
        // Calls the dialog's own factory, so null here is what the round would get as well.
        std::function<qv::Node*()> make;
    };
    const Case cases[] = {
        {"WinLayer",
         "ui/ui_win",
         {"bg", "text_curr_score", "btn_next", "btn_close", "btn_retry", "get_star_node"},
         [] { return WinLayer::create(100, 7, 2); }},
        {"LoseLayer",
         "ui/ui_lose",
         {"bg", "btn_retry", "btn_close", "ui_nolivesleft_1", "text_level_num"},
         [] { return LoseLayer::create(100, 7); }},
        {"BuyLayer",
         "ui/ui_outofmoves",
         {"bg", "btn_play", "btn_giveup", "text_gems_num"},
         [] { return BuyLayer::create(); }},
        {"PauseLayer",
         "ui/ui_paused",
         {"bg", "btn_resume", "btn_retry", "btn_home", "btn_close", "btn_sound", "sound_off", "sound_on",
          "btn_music", "music_off", "music_on"},
         [] { return PauseLayer::create(0); }},
        {"ConfirmBuyProp",
         "ui/ui_buydaoju",
         {"bg", "Sprite_9", "item_icon", "btn_buy", "text_price", "ui_nolivesleft_1", "text_gems_num",
          "btn_add_gems", "btn_close", "item_name", "item_describe"},
         [] { return ConfirmBuyProp::createLayer(1001); }},
        {"RateLayer", "ui/ui_havingfun", {"bg", "btn_rate", "btn_close"}, [] { return RateLayer::create(); }},
    };
    for (const Case& c : cases) {
        std::string file = std::string(c.layout) + ".json";
        // The untouched layout has to open first; only then can a null further down be put down to
        // the one node that was renamed.
        EXPECT_NE(c.make(), nullptr) << file << " as shipped";
        for (const char* node : c.nodes) {
            SCOPED_TRACE(file + " without " + node);
            // The key and both quotes are part of the search text, so "bg" matches a node of
            // exactly that name and not a longer name that contains it.
            std::string name = std::string("\"name\": \"") + node + "\"";
            // Each pass starts from the shipped text again, so one name at a time is missing.
            // Renaming keeps the file readable as a layout, which makes the failure one of a
            // missing node and not of a broken file.
            replaceContent(file, shippedWith(file, name, "\"name\": \"renamed\""));
            // Earlier passes have logged lines of their own, so only those after this point count.
            std::size_t linesBefore = logLines().size();
            EXPECT_EQ(c.make(), nullptr);
            // The layout is named with .csb although the content file is .json, for example
            // "PauseLayer: ui/ui_paused.csb has no node 'btn_home'".
            std::string line = std::string(c.dialog) + ": " + c.layout + ".csb has no node '" + node + "'";
            EXPECT_EQ(std::count(logLines().begin() + linesBefore, logLines().end(), line), 1);
        }
        replaceContent(file, shippedWith(file, "", ""));  // as shipped again
    }
}

TEST_F(RoundDialogLayoutsTest, TheNativeLayoutsKeepRoomForTheAdvertisement) {
    // With this set on the host, the dialogs are built from the _native layouts, which hold the
    // extra native_panel node.
    host->showNative = true;
    struct Case {
        const char* file;
        std::function<qv::Node*()> make;
    };
    for (const Case& c : {Case{"ui/ui_win_native.json", [] { return WinLayer::create(100, 7, 2); }},
                          Case{"ui/ui_lose_native.json", [] { return LoseLayer::create(100, 7); }},
                          Case{"ui/ui_paused_native.json", [] { return PauseLayer::create(0); }}}) {
        SCOPED_TRACE(c.file);
        // Empties the recorded calls, so that the advertisement found below belongs to this dialog
        // and not to the one before.
        host->clear();
        EXPECT_NE(c.make(), nullptr);
        EXPECT_TRUE(host->wasCalled("showNativeAD(340,270,55,70)"));
        replaceContent(c.file, shippedWith(c.file, "\"name\": \"native_panel\"", "\"name\": \"renamed\""));
        host->clear();
        // A dialog that fails to open must not have asked for the advertisement, or it would stand
        // on screen with no dialog around it. The calls are compared by their start, so one with
        // other numbers would be found too.
        EXPECT_EQ(c.make(), nullptr);
        for (const std::string& call : host->calls())
            EXPECT_EQ(call.rfind("showNativeAD", 0), std::string::npos);
    }
}

}  // namespace
