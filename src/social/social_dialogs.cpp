/*
 * Registers with three factories a function that builds each dialog when called, so code opening
 * one needs the factory and not the dialog's class.
 */
#include "social/social_dialogs.h"

#include "social/connect_fb_layer.h"
#include "social/connect_fb_layer_factory.h"
#include "social/fb_reward_layer.h"
#include "social/fb_reward_layer_factory.h"
#include "social/no_connect.h"
#include "social/no_connect_factory.h"

void installSocialDialogs() {
    ConnectFbLayerFactory::install([](ConnectFbLayerDelegate* owner) -> PopupLayer* {
        ConnectFbLayer* prompt = ConnectFbLayer::createLayer(0);
        // A dialog that could not be made is passed on as null.
        if (prompt) prompt->delegate = owner;
        return prompt;
    });
    FbRewardLayerFactory::install([]() -> PopupLayer* { return FbRewardLayer::createLayer(0); });
    NoConnectFactory::install([]() -> PopupLayer* { return NoConnect::create(); });
}
