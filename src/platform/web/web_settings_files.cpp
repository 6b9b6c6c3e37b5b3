#include "platform/web/web_settings_files.h"

#include <emscripten.h>

#include "platform/io/settings_files.h"

namespace qv {
namespace {
// The same folder as storage.js's.
constexpr const char* kDataFolder = "/data/";

class BrowserSettingsFiles : public SettingsFiles {
public:
    // The in-memory folder needs no syncing: the browser's copy is the one that lasts.
    bool syncFolder(const std::string&) override {
        saveDataFolder();
        return true;
    }
};
}  // namespace

std::string dataFolder() {
    return kDataFolder;
}

void saveDataFolder() {
    EM_ASM(Module['qvStorage'].save());
}

void useBrowserStorageForSettings() {
    static BrowserSettingsFiles files;
    SettingsFiles::setPlatform(&files);
}

}  // namespace qv
