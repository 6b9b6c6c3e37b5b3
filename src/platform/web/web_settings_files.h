// The player's data folder in the browser's storage. The settings store
// works on the page's in-memory file system as on a disk; syncing the folder,
// the last step of every save, hands the whole folder to storage.js, which
// writes it to the browser's IndexedDB in one transaction, so that a reload
// at any moment finds the last whole save. Before the game starts, storage.js
// has put the saved folder back. Depends on Emscripten and SettingsFiles.
#pragma once

#include <string>

namespace qv {

// The folder storage.js fills before the game starts, ending in '/'.
std::string dataFolder();
// Copies the data folder to the browser's storage; returns at once.
void saveDataFolder();
// The shared settings store saves through the browser's storage from now on.
void useBrowserStorageForSettings();

}  // namespace qv
