// The page's side of the game, run before its main: where the saved progress lives, the one
// tab that plays, the picture's size, the download and the file picker.
//
// The progress and the settings live in /hf, a folder in memory. Each store commit is handed
// over by the game as a snapshot (the store's database as SQLite serialises it, and the
// settings); the page keeps it twice: at once and synchronously in localStorage (the journal,
// which a reload, a navigation or a closed tab cannot interrupt), and within a second in one
// IndexedDB transaction with the store's backups. The next start takes the newer of the two.
// The game's threads load this file too, in workers: only the page does the page's part.
if (typeof document !== 'undefined') {
  (function () {
    var root = '/hf';
    var journalKey = 'honey-factory-journal';
    var lockName = 'honey-factory-game';
    var debug = new URLSearchParams(location.search).has('debug');
    Module.hfDebug = debug;

    Module.arguments = Module.arguments || [
      '--assets', '/assets', '--data-dir', root + '/data', '--settings', root + '/config/settings.json',
      '--renderer', 'accelerated',
    ];

    // The build's own files by their hashed names (web/finish.mjs writes the table into the
    // page, whose Module.locateFile finds them by it).
    var built = Module.hfBuild || { files: {}, sizes: {} };

    // The code arrives with its progress shown (the script itself is here already), and is
    // compiled while it streams in.
    var progress = Module.hfProgress || function () {};
    if (built.sizes['honey-factory.js']) progress('honey-factory.js', built.sizes['honey-factory.js']);
    if (typeof ReadableStream !== 'undefined' && WebAssembly.instantiateStreaming) {
      Module.instantiateWasm = function (imports, receive) {
        fetch(locateFile('honey-factory.wasm'), { credentials: 'same-origin' }).then(function (r) {
          if (!r.ok) throw new Error('honey-factory.wasm: ' + r.status + ' ' + r.statusText);
          var reader = r.body.getReader(), have = 0;
          var counted = new ReadableStream({
            pull: function (c) {
              return reader.read().then(function (part) {
                if (part.done) return c.close();
                have += part.value.length;
                progress('honey-factory.wasm', have);
                c.enqueue(part.value);
                return undefined;
              });
            },
          });
          return WebAssembly.instantiateStreaming(
            new Response(counted, { headers: { 'Content-Type': 'application/wasm' } }), imports);
        }).then(function (result) {
          receive(result.instance, result.module);
        }, function (e) {
          abort('the game\'s code could not be loaded: ' + e);
        });
        return {};
      };
    }

    // ---- Where the progress is kept ---------------------------------------------------------
    var store = {
      seq: 0,            // the newest snapshot's number, carried in both copies
      db: null,          // the IndexedDB connection, null when there is none
      problem: '',       // why nothing can be saved, for the player; empty when it can
      refused: '',       // why the last IndexedDB write failed; empty after one that worked
      journalOk: true,
      stopped: false,    // another tab plays now: this one writes nothing more
      queued: null,      // the snapshot waiting for IndexedDB
      writing: null,     // the promise of the IndexedDB write in flight
      due: 0,            // the timer of the next flush
      lastFlush: 0,
    };
    Module.hfWrites = 0;  // IndexedDB writes that worked, for the browser tests

    function openDb() {
      return new Promise(function (resolve, reject) {
        var request;
        try {
          request = indexedDB.open('honey-factory', 1);
        } catch (e) {
          reject(e);
          return;
        }
        request.onupgradeneeded = function () { request.result.createObjectStore('snapshots'); };
        request.onsuccess = function () { resolve(request.result); };
        request.onerror = function () { reject(request.error); };
        request.onblocked = function () { reject(new Error('blocked by another tab')); };
      });
    }

    function idbGet(db) {
      return new Promise(function (resolve, reject) {
        var t = db.transaction('snapshots', 'readonly');
        var r = t.objectStore('snapshots').get('progress');
        r.onsuccess = function () { resolve(r.result || null); };
        r.onerror = function () { reject(r.error); };
      });
    }

    function idbPut(db, snapshot) {
      return new Promise(function (resolve, reject) {
        var t = db.transaction('snapshots', 'readwrite', { durability: 'strict' });
        t.objectStore('snapshots').put(snapshot, 'progress');
        t.oncomplete = function () { resolve(); };
        t.onerror = function () { reject(t.error); };
        t.onabort = function () { reject(t.error || new Error('the write was aborted')); };
      });
    }

    function toBase64(bytes) {
      var text = '';
      for (var i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      return btoa(text);
    }
    function fromBase64(text) {
      var s = atob(text), bytes = new Uint8Array(s.length);
      for (var i = 0; i < s.length; i++) bytes[i] = s.charCodeAt(i);
      return bytes;
    }

    function readJournal() {
      try {
        var text = localStorage.getItem(journalKey);
        if (!text) return null;
        var j = JSON.parse(text), files = {};
        Object.keys(j.files).forEach(function (p) { files[p] = fromBase64(j.files[p]); });
        return { seq: j.seq, files: files };
      } catch (e) {
        console.warn('honey-factory: the journal of the progress could not be read: ' + e);
        return null;
      }
    }

    function writeJournal(snapshot, journalled) {
      try {
        var files = {};
        journalled.forEach(function (p) { files[p] = toBase64(snapshot.files[p]); });
        localStorage.setItem(journalKey, JSON.stringify({ seq: snapshot.seq, files: files }));
        store.journalOk = true;
      } catch (e) {
        if (store.journalOk) console.warn('honey-factory: the journal of the progress could not be written: ' + e);
        store.journalOk = false;
      }
    }

    // Every file below a folder, by path.
    function filesBelow(dir, into) {
      if (!FS.analyzePath(dir).exists) return into;
      FS.readdir(dir).forEach(function (name) {
        if (name === '.' || name === '..') return;
        var path = dir + '/' + name, mode = FS.stat(path).mode;
        if (FS.isDir(mode)) filesBelow(path, into);
        else if (FS.isFile(mode)) into[path] = FS.readFile(path);
      });
      return into;
    }

    function ensureDir(path) {
      var parts = path.split('/').filter(Boolean), at = '';
      parts.forEach(function (p) {
        at += '/' + p;
        if (!FS.analyzePath(at).exists) FS.mkdir(at);
      });
    }

    function restore(files) {
      Object.keys(files).forEach(function (path) {
        ensureDir(path.slice(0, path.lastIndexOf('/')));
        FS.writeFile(path, files[path]);
        // The snapshot is the whole database: a journal left beside an older copy must go.
        ['-wal', '-shm', '-journal'].forEach(function (s) {
          if (FS.analyzePath(path + s).exists) FS.unlink(path + s);
        });
      });
    }

    // The game hands over the store's database after a commit (ptr, size: its bytes; dbPath:
    // its file). The settings and backups are read from the folder; the database's own files
    // are not, since the snapshot is the database.
    Module.hfSnapshot = function (ptr, size, dbPath) {
      if (store.stopped) return;
      var files = {}, journalled = [];
      filesBelow(root, files);
      Object.keys(files).forEach(function (p) {
        if (dbPath && (p === dbPath || p.indexOf(dbPath + '-') === 0)) delete files[p];
        else if (p.indexOf(root + '/config/') === 0) journalled.push(p);
      });
      if (dbPath && size > 0) {
        files[dbPath] = HEAPU8.slice(ptr, ptr + size);
        journalled.push(dbPath);
      }
      var snapshot = { seq: ++store.seq, files: files };
      writeJournal(snapshot, journalled);
      store.queued = snapshot;
      writeQueued();
    };

    // One IndexedDB write at a time; the newest snapshot waiting goes next.
    function writeQueued() {
      if (store.writing || !store.queued || !store.db) return store.writing || Promise.resolve();
      var snapshot = store.queued;
      store.queued = null;
      store.writing = idbPut(store.db, snapshot).then(function () {
        Module.hfWrites++;
        if (store.refused) {
          store.refused = '';
          notice('');
        }
      }, function (e) {
        var why = (e && e.name) || String(e);
        if (why === 'QuotaExceededError') why = 'the browser has no room left for this page';
        if (!store.refused) console.warn('honey-factory: the progress could not be written to this browser: ' + e);
        store.refused = why;
        notice('Progress could not be saved (' + why + '); trying again');
        if (!store.queued) store.queued = snapshot;
        clearTimeout(store.retry);
        store.retry = setTimeout(writeQueued, 2000);
      }).then(function () {
        store.writing = null;
        return writeQueued();
      });
      return store.writing;
    }

    // A snapshot now (force: even with no new commit), from the running game.
    function flush(force) {
      clearTimeout(store.due);
      store.due = 0;
      store.lastFlush = Date.now();
      if (Module.calledRun && !store.stopped && Module._hf_snapshot) Module._hf_snapshot(force ? 1 : 0);
    }
    Module.hfFlush = flush;
    // A commit wrote something: its snapshot follows within a second.
    Module.hfCommitted = function () {
      if (store.due || store.stopped) return;
      var wait = Math.max(0, store.lastFlush + 1000 - Date.now());
      store.due = setTimeout(function () { flush(false); }, wait);
    };

    // The notice the game shows in its red strip ('' hides it).
    var shownNotice = '';
    function notice(text) {
      shownNotice = text;
      if (Module.gameStarted && Module._hf_storage_notice) Module.ccall('hf_storage_notice', null, ['string'], [text]);
    }
    Module.hfGameStarted = function () {
      Module.gameStarted = true;
      document.getElementById('loading').hidden = true;
      if (shownNotice) notice(shownNotice);
    };

    // ---- One game per browser profile ---------------------------------------------------------
    var channel = typeof BroadcastChannel !== 'undefined' ? new BroadcastChannel(lockName) : null;
    var releaseLock = null;

    function holdLock(options) {
      return new Promise(function (resolve, reject) {
        navigator.locks.request(lockName, options, function (lock) {
          if (!lock) {
            resolve(false);
            return undefined;
          }
          resolve(true);
          return new Promise(function (release) { releaseLock = release; });
        }).catch(function (e) {
          if (e && e.name === 'AbortError' && releaseLock) stopHere('taken');
          else reject(e);
        });
      });
    }

    // Without Web Locks (a page served over plain http from another machine): a tab that plays
    // answers the others on the channel.
    function someoneAnswers() {
      if (!channel) return Promise.resolve(false);
      return new Promise(function (resolve) {
        var timer = setTimeout(function () { channel.removeEventListener('message', on); resolve(false); }, 400);
        function on(e) {
          if (e.data && e.data.type === 'here') {
            clearTimeout(timer);
            channel.removeEventListener('message', on);
            resolve(true);
          }
        }
        channel.addEventListener('message', on);
        channel.postMessage({ type: 'who' });
      });
    }

    var playing = false;
    function tryToPlay() {
      if (navigator.locks) {
        // A reload's old page lets go of the lock a moment after the new one asks.
        var signal = typeof AbortSignal !== 'undefined' && AbortSignal.timeout ? AbortSignal.timeout(1500) : undefined;
        return holdLock(signal ? { signal: signal } : { ifAvailable: true }).catch(function (e) {
          if (e && (e.name === 'TimeoutError' || e.name === 'AbortError')) return false;
          throw e;
        });
      }
      return someoneAnswers().then(function (other) { return !other; });
    }

    function showOnly(id) {
      ['loading', 'elsewhere', 'moved', 'closed'].forEach(function (n) {
        document.getElementById(n).hidden = n !== id;
      });
    }

    // Another tab plays: this one waits until the player takes the game over here.
    function waitForTakeover() {
      showOnly('elsewhere');
      return new Promise(function (resolve) {
        document.getElementById('take-over').onclick = function () {
          showOnly('loading');
          if (channel) channel.postMessage({ type: 'takeover' });
          var steal = setTimeout(function () {
            // The other tab did not let go (frozen in the background): the lock is taken.
            if (navigator.locks) holdLock({ steal: true }).then(resolve);
            else resolve(true);
          }, 5000);
          var done = function () { clearTimeout(steal); resolve(true); };
          if (navigator.locks) holdLock({}).then(done);
          else channel.addEventListener('message', function (e) { if (e.data && e.data.type === 'released') done(); });
        };
      });
    }

    // This tab gives the game up: it saves, writes its last snapshot, and stops.
    function stopHere(why) {
      if (store.stopped) return Promise.resolve();
      if (Module.calledRun && Module._hf_page_hidden) Module._hf_page_hidden();
      flush(true);
      var written = writeQueued();
      store.stopped = true;
      if (Module.calledRun && Module._hf_stop) Module._hf_stop();
      showOnly('moved');
      document.getElementById('canvas').hidden = true;
      return written.then(function () {
        if (releaseLock) releaseLock();
        releaseLock = null;
        if (channel) channel.postMessage({ type: 'released' });
      });
    }

    if (channel) {
      channel.onmessage = function (e) {
        if (!playing || !e.data) return;
        if (e.data.type === 'who') channel.postMessage({ type: 'here' });
        if (e.data.type === 'takeover') stopHere('takeover');
      };
    }

    function acquireGame() {
      return tryToPlay().then(function (got) { return got ? true : waitForTakeover(); }).then(function () {
        playing = true;
      });
    }

    // ---- The start ----------------------------------------------------------------------------
    function startStore() {
      FS.mkdir(root);
      // The folder of the first browser build (emscripten's IDBFS under the name '/hf'): read
      // once, when nothing newer is kept, so an earlier player's factory carries over.
      FS.mount(IDBFS, {}, root);
      var journal = readJournal();
      var legacy = function () {
        return new Promise(function (resolve) { FS.syncfs(true, function () { resolve(); }); });
      };
      var database;
      try {
        database = typeof indexedDB !== 'undefined' && indexedDB ? openDb() : Promise.reject(new Error('IndexedDB is not available'));
      } catch (e) {
        database = Promise.reject(e);  // site data blocked: even asking for it throws
      }
      return database
        .then(function (db) {
          store.db = db;
          return idbGet(db);
        }, function (e) {
          console.warn('honey-factory: this browser gives the page no database: ' + e);
          return null;
        })
        .then(function (kept) {
          var newest = null;
          if (kept && journal) newest = journal.seq >= kept.seq ? 'journal' : 'kept';
          else newest = journal ? 'journal' : kept ? 'kept' : null;
          if (!newest && store.db) return legacy();
          if (kept) {
            store.seq = Math.max(store.seq, kept.seq);
            restore(kept.files);
          }
          if (journal && newest === 'journal') restore(journal.files);
          if (journal) store.seq = Math.max(store.seq, journal.seq);
          return undefined;
        })
        .then(function () {
          [root + '/data', root + '/config'].forEach(ensureDir);
          checkStorage();
        });
    }

    // What the player must hear before playing: storage that is blocked or only temporary.
    function checkStorage() {
      var local = true;
      try {
        localStorage.setItem(journalKey + '-probe', '1');
        localStorage.removeItem(journalKey + '-probe');
      } catch (e) {
        local = false;
        store.journalOk = false;
      }
      // Without IndexedDB the journal alone keeps the progress (with no backups); without both,
      // nothing does.
      if (!store.db && !local) store.problem = 'this browser keeps no storage for this page (site data is blocked)';
      if (store.problem) notice('Progress cannot be saved: ' + store.problem);
    }

    Module.preRun = Module.preRun || [];
    Module.preRun.push(function () {
      addRunDependency('hf-store');
      acquireGame().then(startStore).catch(function (e) {
        console.warn('honey-factory: the saved progress could not be read from this browser: ' + e);
      }).then(function () {
        removeRunDependency('hf-store');
      });
    });

    // Hidden, the page may never come back (a reload, another page, the tab or the browser
    // closing): the game saves as when it loses focus, and that save reaches the journal now.
    function hidden() {
      if (!Module.calledRun || store.stopped) return;
      if (Module._hf_page_hidden) Module._hf_page_hidden();
      flush(true);
    }
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState === 'hidden') hidden();
      else if (Module.calledRun && !store.stopped && Module._hf_page_shown) Module._hf_page_shown();
    });
    window.addEventListener('pagehide', hidden);
    document.addEventListener('freeze', hidden);
    window.addEventListener('pageshow', function (e) {
      if (e.persisted && Module.calledRun && !store.stopped && Module._hf_page_shown) Module._hf_page_shown();
    });

    // The game quit and saved: the page says whether the progress reached the browser.
    Module.hfQuit = function () {
      flush(true);
      var closed = document.getElementById('closed');
      var say = document.getElementById('closed-text');
      say.textContent = 'Saving your factory\u2026';
      document.getElementById('canvas').hidden = true;
      showOnly('closed');
      writeQueued().then(function () {
        var why = store.problem || (store.db ? store.refused : store.journalOk ? '' : 'the browser refused to keep it');
        say.textContent = why ? 'Your progress could not be saved: ' + why + '.'
                              : 'Your factory is saved: you can close this tab.';
        closed.dataset.done = '1';
      });
    };

    // ---- The picture --------------------------------------------------------------------------
    // The canvas covers the window; SDL sizes its pixels by the device pixel ratio and the game
    // letterboxes its picture in it, as in a desktop window.
    var fullscreenButton = document.getElementById('fullscreen');
    function fullscreenNow() { return !!(document.fullscreenElement || document.webkitFullscreenElement); }
    Module.hfToggleFullscreen = function () {
      var el = document.documentElement;
      if (fullscreenNow()) (document.exitFullscreen || document.webkitExitFullscreen).call(document);
      else if (el.requestFullscreen) el.requestFullscreen().catch(function () {});
      else if (el.webkitRequestFullscreen) el.webkitRequestFullscreen();
    };
    Module.hfIsFullscreen = fullscreenNow;
    if (fullscreenButton) {
      var canFull = document.fullscreenEnabled || document.webkitFullscreenEnabled;
      fullscreenButton.hidden = !canFull;
      fullscreenButton.onclick = function () { Module.hfToggleFullscreen(); };
      document.addEventListener('fullscreenchange', function () {
        fullscreenButton.classList.toggle('on', fullscreenNow());
        fullscreenButton.title = fullscreenNow() ? 'Leave full screen' : 'Full screen';
      });
    }
    // A new pixel ratio (a zoom, another screen) comes with no resize on some browsers.
    (function watchRatio() {
      if (!window.matchMedia) return;
      var q = matchMedia('(resolution: ' + window.devicePixelRatio + 'dppx)');
      var on = function () {
        window.dispatchEvent(new Event('resize'));
        watchRatio();
      };
      if (q.addEventListener) q.addEventListener('change', on, { once: true });
    })();

    // ---- Export and import --------------------------------------------------------------------
    // The exported file, offered as a download.
    Module.hfDownload = function (path) {
      var bytes = FS.readFile(path);
      var url = URL.createObjectURL(new Blob([bytes], { type: 'application/json' }));
      var a = document.createElement('a');
      a.href = url;
      a.download = path.slice(path.lastIndexOf('/') + 1);
      document.body.appendChild(a);
      a.click();
      a.remove();
      setTimeout(function () { URL.revokeObjectURL(url); }, 10000);
    };
    // The file to import, picked by the player and copied to `path`; the game goes on with it.
    Module.hfPickFile = function (path) {
      var input = document.getElementById('import-file');
      input.value = '';
      input.onchange = function () {
        var file = input.files && input.files[0];
        if (!file) return;
        file.arrayBuffer().then(function (buffer) {
          FS.writeFile(path, new Uint8Array(buffer));
          Module.ccall('hf_file_picked', null, ['number'], [1]);
        }, function (e) {
          console.warn('honey-factory: the picked file could not be read: ' + e);
          Module.ccall('hf_file_picked', null, ['number'], [0]);
        });
      };
      input.click();
    };

    // ---- The console, for the browser tests: hfConsole('get GameController.Money') -------------
    if (debug) {
      Module.hfStoreState = function () {
        return { seq: store.seq, writes: Module.hfWrites, refused: store.refused, problem: store.problem,
                 db: !!store.db, journal: store.journalOk, stopped: store.stopped, queued: !!store.queued,
                 writing: !!store.writing };
      };
      window.hfConsole = function (line) {
        if (!Module.calledRun) return { status: 'not-ready', message: 'the game has not started', output: '' };
        return JSON.parse(Module.ccall('hf_console', 'string', ['string'], [String(line)]));
      };
    }
  })();
}
