// Runs inside the game's module before main(): the folder that outlives the page (progress) and its
// copies to IndexedDB. The game asks for a copy after every frame with a committed write
// (Module.dmPersist); the page asks for one when it is hidden or closed, the last moment a phone's browser
// gives before it may kill the tab.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var dir = '/persist';
  FS.mkdir(dir);
  FS.mount(IDBFS, {}, dir);
  addRunDependency('dm-persist');
  var usable = true;
  FS.syncfs(true, function (err) {
    if (err) {
      // IndexedDB refused (a private window, storage turned off): the folder is replaced by a file, so the
      // store cannot be made there and the game keeps progress in memory and says so, as on the desktop.
      usable = false;
      console.warn('dunmarrow: IndexedDB unavailable, progress will not be kept: ' + err);
      try { FS.unmount(dir); FS.rmdir(dir); FS.writeFile(dir, ''); } catch (e) {}
    }
    removeRunDependency('dm-persist');
  });
  var busy = false, again = false;
  Module['dmPersist'] = function () {
    if (!usable) return;
    if (busy) { again = true; return; }
    busy = true;
    FS.syncfs(false, function (err) {
      busy = false;
      if (err) console.warn('dunmarrow: progress not copied to IndexedDB: ' + err);
      if (again) { again = false; Module['dmPersist'](); return; }
      Module['dmPersistCount'] = (Module['dmPersistCount'] || 0) + 1;
    });
  };
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') Module['dmPersist']();
  });
  window.addEventListener('pagehide', function () { Module['dmPersist'](); });
});
