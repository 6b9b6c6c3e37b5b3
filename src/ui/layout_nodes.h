// Finds the nodes a scene or dialog needs in its layout. A layout that lacks
// one must not crash the game: the lookup writes one log line naming the
// owner, the layout and the node ("MainMenuScene: ui/mainmenu.csb has no node
// 'btn_play'") and remembers the failure, so that initialisation can fail
// (create gives null) and the owner opens nothing. Depends on nodes only.
#pragma once

#include <string>

#include "platform/base/log.h"
#include "platform/scene/node.h"

class LayoutNodes {
public:
    // `root` may be null (the layout could not be loaded): then nothing is found.
    LayoutNodes(std::string owner, std::string layout, qv::Node* root)
        : owner_(std::move(owner)), layout_(std::move(layout)), root_(root), ok_(root != nullptr) {}

    // The node of that name anywhere below `under` (default: the layout's
    // root), of kind T; null, a log line and a failure otherwise.
    template <typename T = qv::Node>
    T* need(const std::string& name, qv::Node* under = nullptr) {
        qv::Node* searched = under ? under : root_;
        qv::Node* node = searched ? searched->findByName(name) : nullptr;
        T* found = dynamic_cast<T*>(node);
        if (!found && searched) {
            qv::log("%s: %s has no %s '%s'", owner_.c_str(), layout_.c_str(), node ? "usable node" : "node",
                    name.c_str());
            ok_ = false;
        }
        return found;
    }

    // Every node asked for was there (and the layout itself).
    bool ok() const { return ok_; }

private:
    std::string owner_, layout_;
    qv::Node* root_;
    bool ok_;
};
