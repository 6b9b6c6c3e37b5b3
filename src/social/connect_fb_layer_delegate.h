// What the social connect prompt tells the scene that opened it: connect
// was pressed (the scene logs in and closes the prompt when the answer
// comes). Every operation does nothing unless the scene overrides it.
#pragma once

class ConnectFbLayerDelegate {
public:
    virtual void onConnectFbClick() {}
    virtual ~ConnectFbLayerDelegate() = default;
};
