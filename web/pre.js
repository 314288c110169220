// Runs before the game's main(): the saves folder is the page's IndexedDB storage, read in before the game
// starts; the page's status line follows the downloads. Module.griplingStorage is the state of the writes
// back (web/browser_storage.cpp).
Module.griplingStorage = {running: false, pending: false, written: 0, failed: 0, waiting: []};
Module.griplingSavesSettled = function() {
  var state = Module.griplingStorage;
  if (!state.running) return Promise.resolve(state.failed === 0);
  return new Promise(function(resolve) { state.waiting.push(resolve); });
};
Module.preRun = Module.preRun || [];
Module.preRun.push(function() {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('gripling-saves');
  FS.syncfs(true, function(error) {
    if (error) err('saves: cannot read the browser storage (' + error + '); the game starts without them');
    removeRunDependency('gripling-saves');
  });
});
