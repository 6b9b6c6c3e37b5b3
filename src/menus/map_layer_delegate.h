// What the map's picture tells its container. Every operation does nothing
// unless the container overrides it.
#pragma once

class MapLayerDelegate {
public:
    virtual void onMapLayerBackCopy() {}
    virtual ~MapLayerDelegate() = default;
};
