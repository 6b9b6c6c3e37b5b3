#include "services/game_identity.h"

qv::AppIdentity quorvaleIdentity() {
    qv::AppIdentity identity;
    identity.name = "Quorvale";
    // Stored settings files begin with this tag: it never changes.
    identity.settingsTag = "quorvale";
    identity.environmentPrefix = "QUORVALE";
#ifdef QV_SOURCE_DIR
    identity.defaultResourceRoot = std::string(QV_SOURCE_DIR) + "/assets";
#endif
    return identity;
}
