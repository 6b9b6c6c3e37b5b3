/*
 * Reads each social setting from the shared settings store at every call and caches nothing here,
 * so callers get what the store holds at that moment.
 */
#include "social/social_settings.h"

#include "platform/io/file_utils.h"
#include "platform/io/settings_store.h"

namespace social_settings {
namespace {
qv::SettingsStore& store() {
    return *qv::SettingsStore::getInstance();
}
}  // namespace

std::string agentName() {
    return store().getString("social.agent", "sandbox");
}

std::string applicationId() {
    return store().getString("social.appId", kDefaultApplicationId);
}

std::string graphBaseUrl() {
    return store().getString("social.graphBaseUrl", kDefaultGraphBaseUrl);
}

std::string graphTokenFile() {
    std::string file = store().getString("social.graphTokenFile");
    // An empty setting counts as unset; the default name is appended straight to the writable
    // path, with no separator added here.
    return file.empty() ? qv::FileUtils::getInstance()->getWritablePath() + kDefaultTokenFile : file;
}

bool allowLoopbackHttp() {
    return store().getBool("social.allowLoopbackHttp", false);
}

bool sandboxLoginFails() {
    return store().getBool("social.sandboxLoginFails", false);
}

}  // namespace social_settings
