// What the no-connection notice tells its opener: the player closed it
// (either of its buttons). Does nothing unless the owner overrides it.
#pragma once

class NoConnectDelegate {
public:
    virtual void onNoConnectBtnClick() {}
    virtual ~NoConnectDelegate() = default;
};
