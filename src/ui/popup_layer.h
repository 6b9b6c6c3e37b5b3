// The common dialog pattern, once, for every dialog of the game: a dimming
// backdrop, a layout fitted to the screen height, a panel (the layout's "bg")
// that drops in from the top edge, buttons told apart by the tags the layout
// gives them and acting the moment they are touched (after the click sound),
// tag 7 closing, the back key, and a close that slides the whole dialog off
// the bottom and removes it. A dialog derived from it gives its style (the
// layout, the backdrop, how the panel comes in, the gem counter if it shows
// one) to initDialog, finds its own nodes with need(), and handles its
// buttons in onButton(); see docs/dialogs.md. A layout that lacks a node the
// dialog needs makes initialisation fail with one log line, so create gives
// null and the owner opens nothing. Depends on the dialog base, the height
// fit, the sound manager and the player data.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>

#include "platform/scene/button.h"
#include "ui/base_layer.h"
#include "ui/layout_nodes.h"

// How the panel comes in: a 0.2 s drop to its place, then (for the bounce
// variants) 10 units down over 0.1 s and back up over 0.1 s or 0.07 s; or
// not at all (None): the dialog brings it in its own way.
enum class PanelEntry { Drop, Bounce, QuickBounce, None };

struct DialogStyle {
    static constexpr const char* kImagesBackdrop = "images/help_black_bg.png";
    static constexpr const char* kUiBackdrop = "ui/help_black_bg.png";

    std::string layout;                      // "ui/ui_shop.csb"
    std::string backdrop = kImagesBackdrop;  // or kUiBackdrop, as the dialog's look says
    int backdropTag = 65553;                 // close and the back key remove a backdrop of 65553 at once
    PanelEntry entry = PanelEntry::Drop;
    std::string gemCount;       // the text node that shows the gem balance; "" when none
    float entrySeconds = 0.2f;  // how long the drop takes
};

class PopupLayer : public BaseLayer {
public:
    static constexpr int kBackdropTag = 65553;
    static constexpr int kCloseTag = 7;
    static constexpr float kSlideSeconds = 0.2f;

    // Every button of the layout: at touch-began, the click sound, then close (tag 7) or onButton.
    void onBtnClickCallBack(qv::Ref* button, qv::TouchEventType phase);
    // The back key: onBack().
    void onKeyReleased(qv::KeyCode key, qv::Event* event) override;

    // Slides the dialog out and removes it, telling nobody (the owner closes a dialog this way).
    void RunMoveEndAction();
    // The same after a purchase: the slide-out ends in onBuyMoveEndCallBack.
    void RunBuyMoveEndAction();
    // Removes the node; a dialog that has more to do once it is gone does it first.
    virtual void onMoveEndCallBack(qv::Node* node, void* data);
    // Removes the node; a dialog that tells its owner of the purchase does so first.
    virtual void onBuyMoveEndCallBack(qv::Node* node, void* data);

    // Writes the gem balance into the style's gem counter, if the dialog has one.
    virtual void updateGoals();

    // Once the slide-out has begun, buttons and the back key do nothing more.
    bool isClosing() const { return closing_; }

protected:
    // The steps every dialog shares; false (and a log line) when the layout
    // or its panel "bg" is missing.
    bool initDialog(const DialogStyle& style);

    // Any button but close.
    virtual void onButton(int tag, qv::Button* button);
    // Whether the close button closes now; while false it does nothing (past its click).
    virtual bool canClose() const { return true; }
    // The close button was pressed, before the slide-out; tell the owner here where the dialog does.
    virtual void onClose();
    // The back key: log "buy layer", remove the backdrop and slide out, telling nobody.
    virtual void onBack();

    // Removes the backdrop tagged 65553, if there is one.
    void removeBackdrop();

    // Slides `mover` (the dialog itself, or its panel) down by the screen's
    // height over `seconds`, then `done`. Like every slide-out it happens
    // once: later ones, the buttons and the back key do nothing from then on.
    void slideOut(qv::Node* mover, float seconds, std::function<void()> done);
    // For a dialog that brings its panel in its own way: the panel is moved
    // to just above the screen's top edge; its place in the layout is given back.
    qv::Vec2 liftPanelAboveScreen();

    // A node of the layout the dialog needs (anywhere below `under`, by default the layout); see LayoutNodes.
    template <typename T = qv::Node>
    T* need(const std::string& name, qv::Node* under = nullptr) {
        return nodes_.need<T>(name, under);
    }
    // Nodes the dialog needs only to be there (its buttons): each is looked for as by need().
    void needAll(std::initializer_list<const char*> names) {
        for (const char* name : names) need(name);
    }
    // Every node asked for was found.
    bool nodesFound() const { return nodes_.ok(); }

    // Connects every button below `node` to onBtnClickCallBack (initDialog does the layout's own).
    void connectButtons(qv::Node* node);

    qv::Node* layout() const { return layout_; }
    qv::Node* panel() const { return panel_; }
    const qv::Size& visibleSize() const { return visible_; }

private:
    void dropPanelIn(PanelEntry entry, float seconds);

    LayoutNodes nodes_{"", "", nullptr};
    qv::Size visible_;
    qv::Node* layout_ = nullptr;
    qv::Node* panel_ = nullptr;
    std::string gemCount_;
    bool closing_ = false;
};
