/*
 * Draws a number for the icon and builds the button from it; a missing label picture costs only
 * the label, while a missing icon gives null.
 */
#include "ui/promotion_button.h"

#include <string>

#include "platform/action/composite.h"
#include "platform/action/tweens.h"
#include "platform/base/random.h"
#include "platform/scene/sprite.h"

namespace promotion_button {

qv::Button* create() {
    std::string icon = "ui/icon_" + std::to_string(qv::SharedRandom::shared().uniformInt(1, 3)) + ".png";
    qv::Button* button = qv::Button::create(icon, icon, icon);
    if (!button) return nullptr;
    button->setTag(kTag);
    if (qv::Sprite* label = qv::Sprite::create("ui/new_game_text.png")) {
        qv::Size size = button->getContentSize();
        label->setPosition(size.width / 2, size.height / 2);
        button->addChild(label, 10);
        // One pulse lasts a second: half a second growing to 1.15 times, half a second back to
        // 1.0.
        label->runAction(qv::RepeatForever::create(
            qv::Sequence::create({qv::ScaleTo::create(0.5, 1.15f), qv::ScaleTo::create(0.5, 1.0f)})));
    }
    return button;
}

}  // namespace promotion_button
