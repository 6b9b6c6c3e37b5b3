// The player's data folder kept in the browser's IndexedDB, for the browser
// build (web_settings_files.h).
//
// Before the game starts, the saved files are written back into the page's
// in-memory file system. Each save writes the whole folder, every file as it
// is at that moment, in one transaction that also drops what is no longer
// there: IndexedDB commits a transaction whole or not at all, so a reload in
// the middle of a save finds the previous save or the new one, never a mix.
// Saves never overlap: one asked for while another is under way runs when
// that one is done, with the folder as it is then. The folder is small (the
// settings and their backup), so writing all of it each time costs little.
// Without IndexedDB (some private windows), the game plays on unsaved.
Module['qvStorage'] = (function () {
  var folder = '/data'; // the same folder as web_settings_files.cpp's
  var storeName = 'files';
  var database = null;
  var saving = false;
  var again = false;

  function open(done) {
    if (database) return done(database);
    var request;
    try {
      request = indexedDB.open('quorvale', 1);
    } catch (e) {
      err('web storage: no IndexedDB (' + e + '); progress is not kept');
      return done(null);
    }
    request.onupgradeneeded = function () { request.result.createObjectStore(storeName); };
    request.onsuccess = function () { database = request.result; done(database); };
    request.onerror = function () {
      err('web storage: cannot open the saved data (' + request.error + '); progress is not kept');
      done(null);
    };
  }

  // Every file under the folder, by its path inside it.
  function filesIn(path, prefix, out) {
    FS.readdir(path).forEach(function (name) {
      if (name === '.' || name === '..') return;
      var full = path + '/' + name;
      var mode = FS.stat(full).mode;
      if (FS.isDir(mode)) filesIn(full, prefix + name + '/', out);
      else if (FS.isFile(mode)) out[prefix + name] = FS.readFile(full);
    });
    return out;
  }

  function load() {
    FS.mkdirTree(folder);
    addRunDependency('qvStorage');
    open(function (db) {
      if (!db) return removeRunDependency('qvStorage');
      var request = db.transaction(storeName, 'readonly').objectStore(storeName).openCursor();
      var count = 0;
      request.onsuccess = function () {
        var cursor = request.result;
        if (!cursor) {
          out('web storage: ' + count + ' saved files restored');
          return removeRunDependency('qvStorage');
        }
        var path = folder + '/' + cursor.key;
        FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
        FS.writeFile(path, cursor.value);
        count++;
        cursor.continue();
      };
      request.onerror = function () {
        err('web storage: cannot read the saved data (' + request.error + '); starting afresh');
        removeRunDependency('qvStorage');
      };
    });
  }

  function save() {
    if (saving) {
      again = true;
      return;
    }
    saving = true;
    open(function (db) {
      if (!db) {
        saving = false;
        return;
      }
      var files = filesIn(folder, '', {});
      var transaction = db.transaction(storeName, 'readwrite');
      var store = transaction.objectStore(storeName);
      store.clear();
      Object.keys(files).forEach(function (key) { store.put(files[key], key); });
      transaction.oncomplete = transaction.onabort = function () {
        if (transaction.error) err('web storage: a save failed (' + transaction.error + ')');
        saving = false;
        if (again) {
          again = false;
          save();
        }
      };
    });
  }

  Module['preRun'] = [].concat(Module['preRun'] || [], [load]);
  // Leaving the page (a reload, another tab): one more save of whatever is there.
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden' && runtimeInitialized) save();
  });
  return { save: save };
})();
