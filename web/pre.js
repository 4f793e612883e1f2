// The page's side of the game, run before its main. The saved progress and the settings live
// in /hf, a folder kept in the browser's IndexedDB: it is read back before the game starts,
// and written back after each save that changed it, when the page is hidden and at quit.
// The game's threads load this file too, in workers: only the page does the page's part.
if (typeof document !== 'undefined') {
  Module.arguments = Module.arguments || [
    '--assets', '/assets', '--data-dir', '/hf/data', '--settings', '/hf/config/settings.json',
    '--renderer', 'accelerated',
  ];
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir('/hf');
    FS.mount(IDBFS, {}, '/hf');
    addRunDependency('hf-store');
    FS.syncfs(true, function (err) {
      if (err) console.warn('honey-factory: the saved progress could not be read from this browser: ' + err);
      ['/hf/data', '/hf/config'].forEach(function (dir) {
        if (!FS.analyzePath(dir).exists) FS.mkdir(dir);
      });
      removeRunDependency('hf-store');
    });
  });

  // One write to IndexedDB at a time; a request during one runs once it is done.
  (function () {
    var writing = false, again = false;
    Module.hfSyncs = 0;  // writes that reached IndexedDB, for the browser tests
    Module.hfSync = function () {
      if (writing) { again = true; return; }
      writing = true;
      FS.syncfs(false, function (err) {
        writing = false;
        if (err) console.warn('honey-factory: the progress could not be written to this browser: ' + err);
        else Module.hfSyncs++;
        if (again) { again = false; Module.hfSync(); }
      });
    };
  })();

  // Hidden, the page may never come back: the game saves as when it loses focus.
  document.addEventListener('visibilitychange', function () {
    if (!Module.calledRun) return;
    if (document.visibilityState === 'hidden') Module._hf_page_hidden(); else Module._hf_page_shown();
  });
  window.addEventListener('pagehide', function () {
    if (Module.calledRun) Module._hf_page_hidden();
  });

  // The console of the game, for tests and the curious: hfConsole('get GameController.Money').
  window.hfConsole = function (line) {
    if (!Module.calledRun) return { status: 'not-ready', message: 'the game has not started', output: '' };
    return JSON.parse(Module.ccall('hf_console', 'string', ['string'], [String(line)]));
  };
}
