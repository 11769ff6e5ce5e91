// Runs inside rally.js before the game starts (linked in with --pre-js): the browser's side of
// the saves, the sound and the tilt.

// The saves: the game keeps its one SQLite file where it always does ($XDG_DATA_HOME/rally),
// in the page's memory, and the page keeps a copy of that file, and only that file, in the
// browser's IndexedDB. The game starts once the copy is back, and every change goes to IndexedDB
// as soon as the frame that made it has ended, so closing the tab after a player's action loses
// nothing. A write the browser aborts or refuses (a full quota) is tried again, then the game is
// told once and plays on in memory; so it is when the browser has no IndexedDB or refuses to
// open it, and in a second tab, which plays from the first tab's saves without writing them
// (one tab holds the page's lock).
var rallySaves = {
  root: '/saves',
  file: '/saves/rally/preferences.db',
  key: 'rally/preferences.db',
  // The reasons the game is told, as BrowserHost numbers them.
  kRefused: 1, kOtherTab: 2, kNoStorage: 3, kBlocked: 4,
  kRetries: [250, 1000, 3000],
  kPatience: 8000,
  db: null,
  keeping: false,
  writing: false,
  again: false,
  notKept: 0,
  listening: false,
  restored: null,
  tookOver: false,

  start: function () {
    FS.mkdirTree(rallySaves.root + '/rally');
    ENV['XDG_DATA_HOME'] = rallySaves.root;
    addRunDependency('rally-saves');
    var started = false;
    var go = function () {
      if (!started) {
        started = true;
        rallySaves.watch();
        removeRunDependency('rally-saves');
      }
    };
    // A browser that never answers is a browser without saves, not a page that never starts.
    var patience = setTimeout(function () {
      rallySaves.stop(rallySaves.kBlocked, 'the browser\'s storage does not answer');
      go();
    }, rallySaves.kPatience);
    rallySaves.claim(function (owner) {
      rallySaves.open(function (db) {
        rallySaves.read(db, function () {
          clearTimeout(patience);
          if (started) {
            return;
          }
          if (!owner) {
            rallySaves.stop(rallySaves.kOtherTab, 'the game is open in another tab');
          } else if (db) {
            rallySaves.db = db;
            rallySaves.keeping = true;
          }
          go();
          if (rallySaves.tookOver) {
            rallySaves.changed(rallySaves.file);
          }
        });
      });
    });
  },

  // One tab of the browser writes the saves: the one that holds the lock, until it closes.
  claim: function (done) {
    if (!navigator.locks) {
      done(true);
      return;
    }
    navigator.locks.request('rally-saves', {ifAvailable: true}, function (lock) {
      done(lock !== null);
      return lock === null ? undefined : new Promise(function () {});
    }).catch(function () { done(true); });
  },

  open: function (done) {
    var request;
    try {
      if (!window.indexedDB) {
        rallySaves.stop(rallySaves.kNoStorage, 'this browser has no IndexedDB');
        done(null);
        return;
      }
      request = indexedDB.open('rally', 1);
    } catch (error) {
      rallySaves.stop(rallySaves.kBlocked, 'the browser\'s storage is closed (' + error + ')');
      done(null);
      return;
    }
    request.onupgradeneeded = function () { request.result.createObjectStore('files'); };
    request.onsuccess = function () {
      var db = request.result;
      db.onversionchange = function () { db.close(); };
      db.onclose = function () {
        rallySaves.stop(rallySaves.kRefused, 'the browser closed its storage');
      };
      done(db);
    };
    request.onerror = function (event) {
      event.preventDefault();
      rallySaves.stop(rallySaves.kBlocked,
                      'the browser\'s storage is closed (' + rallySaves.describe(request.error) + ')');
      done(null);
    };
  },

  // Puts the last session's save where the game looks for it.
  read: function (db, done) {
    if (!db) {
      done();
      return;
    }
    var request;
    try {
      request = db.transaction('files', 'readonly').objectStore('files').get(rallySaves.key);
    } catch (error) {
      rallySaves.stop(rallySaves.kBlocked, 'the saves cannot be read (' + error + ')');
      done();
      return;
    }
    request.onsuccess = function () {
      if (request.result instanceof Uint8Array && request.result.length > 0) {
        FS.writeFile(rallySaves.file, request.result);
        rallySaves.restored = {bytes: request.result.length,
                               fingerprint: rallySaves.fingerprint(request.result)};
        console.log('rally: saves of an earlier session are back: ' + rallySaves.key + ' (' +
                    request.result.length + ' bytes)');
        done();
      } else {
        rallySaves.takeOver(done);
      }
    };
    request.onerror = function (event) {
      event.preventDefault();
      console.warn('rally: the saves of an earlier session cannot be read (' +
                   rallySaves.describe(request.error) + ')');
      done();
    };
  },

  // The page's first version kept the whole folder through emscripten's IDBFS, in a database
  // named after the folder: a save found there comes back, with its write-ahead log, and is kept
  // here from the game's first write on. The old database is left as it is.
  takeOver: function (done) {
    if (!indexedDB.databases) {
      done();
      return;
    }
    indexedDB.databases().then(function (list) {
      if (!list.some(function (db) { return db.name === rallySaves.root; })) {
        done();
        return;
      }
      var request = indexedDB.open(rallySaves.root);
      request.onsuccess = function () {
        var old = request.result;
        var found = [];
        try {
          var files = old.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA');
          ['', '-wal'].forEach(function (suffix) {
            var get = files.get(rallySaves.file + suffix);
            get.onsuccess = function () {
              if (get.result && get.result.contents) {
                FS.writeFile(rallySaves.file + suffix, get.result.contents);
                found.push(rallySaves.key + suffix + ' (' + get.result.contents.length + ' bytes)');
              }
            };
          });
          files.transaction.oncomplete = files.transaction.onabort = function () {
            old.close();
            if (found.length > 0) {
              rallySaves.tookOver = true;
              console.log('rally: saves of an earlier version are back: ' + found.join(', '));
            }
            done();
          };
        } catch (error) {
          old.close();
          done();
        }
      };
      request.onerror = function (event) {
        event.preventDefault();
        done();
      };
    }).catch(function () { done(); });
  },

  // Every way the game changes its file goes through these; each call notes the change after it.
  watch: function () {
    [['write', 0], ['ftruncate', 0], ['truncate', 0], ['rename', 1], ['unlink', 0]].forEach(
      function (call) {
        var original = FS[call[0]];
        FS[call[0]] = function () {
          var result = original.apply(FS, arguments);
          var target = arguments[call[1]];
          rallySaves.changed(typeof target === 'number' ? FS.getStream(target) : target);
          return result;
        };
      });
    window.addEventListener('pagehide', function () {
      if (rallySaves.again) {
        rallySaves.write(0);
      }
    });
  },

  changed: function (target) {
    var path = target && typeof target === 'object' ? target.path : target;
    if (!rallySaves.keeping || path !== rallySaves.file) {
      return;
    }
    if (rallySaves.writing || rallySaves.again) {
      rallySaves.again = true;
      return;
    }
    rallySaves.again = true;
    setTimeout(function () { rallySaves.write(0); }, 0);
  },

  // Stores the file as it is now; a refused or unanswered write is tried again a few times.
  write: function (attempt) {
    if (!rallySaves.keeping || rallySaves.writing) {
      return;
    }
    rallySaves.again = false;
    rallySaves.writing = true;
    var bytes;
    try {
      bytes = FS.readFile(rallySaves.file);
    } catch (error) {
      rallySaves.writing = false;
      return;
    }
    var settled = false;
    var settle = function (error) {
      if (settled) {
        return;
      }
      settled = true;
      clearTimeout(timer);
      rallySaves.writing = false;
      if (!error) {
        rallySaves.written();
      } else if (attempt < rallySaves.kRetries.length) {
        rallySaves.again = false;
        setTimeout(function () { rallySaves.write(attempt + 1); }, rallySaves.kRetries[attempt]);
      } else {
        rallySaves.stop(rallySaves.kRefused, 'the browser refused to keep the saves (' +
                        rallySaves.describe(error) + ')');
      }
    };
    var timer = setTimeout(function () { settle('no answer'); }, rallySaves.kPatience);
    try {
      var transaction = rallySaves.db.transaction('files', 'readwrite');
      transaction.oncomplete = function () { settle(null); };
      transaction.onabort = function () { settle(transaction.error || 'aborted'); };
      transaction.onerror = function (event) { event.preventDefault(); };
      transaction.objectStore('files').put(bytes, rallySaves.key);
    } catch (error) {
      settle(error);
    }
  },

  written: function () {
    if (Module['onSaved']) {
      Module['onSaved']();
    }
    if (rallySaves.again) {
      rallySaves.write(0);
    }
  },

  // This run goes on in memory; the game says so on its menu.
  stop: function (reason, why) {
    if (rallySaves.notKept) {
      return;
    }
    rallySaves.keeping = false;
    rallySaves.notKept = reason;
    console.warn('rally: ' + why + '; this run is not saved');
    rallySaves.tell();
  },

  // Called by the game once its save is open: it is told from then on.
  listen: function () {
    rallySaves.listening = true;
    rallySaves.tell();
  },

  tell: function () {
    if (rallySaves.listening && rallySaves.notKept) {
      Module['_rally_saves_not_kept'](rallySaves.notKept);
    }
  },

  describe: function (error) {
    return error && error.name ? error.name + (error.message ? ': ' + error.message : '') :
                                 String(error);
  },

  // Tells two copies of the save apart; with current() and idle(), read by scripts/test-web.sh.
  fingerprint: function (bytes) {
    var hash = 2166136261;
    for (var i = 0; i < bytes.length; ++i) {
      hash = Math.imul(hash ^ bytes[i], 16777619) >>> 0;
    }
    return bytes.length + ':' + hash.toString(16);
  },

  current: function () {
    try {
      return rallySaves.fingerprint(FS.readFile(rallySaves.file));
    } catch (error) {
      return '';
    }
  },

  idle: function () {
    return !rallySaves.writing && !rallySaves.again;
  }
};
Module['rallySaves'] = rallySaves;

// Browsers keep sound off, and some keep the motion sensors closed, until the player first
// touches the page: the first touch, click or key opens both.
var rallyUnlock = {
  done: false,

  listen: function () {
    ['touchend', 'pointerup', 'click', 'keydown'].forEach(function (type) {
      window.addEventListener(type, rallyUnlock.unlock, true);
    });
  },

  unlock: function () {
    for (var id in AL.contexts) {
      var audio = AL.contexts[id].audioCtx;
      if (audio && audio.state === 'suspended') {
        audio.resume();
      }
    }
    if (rallyUnlock.done) {
      return;
    }
    rallyUnlock.done = true;
    var motion = window.DeviceMotionEvent;
    if (motion && typeof motion.requestPermission === 'function') {
      motion.requestPermission().catch(function (error) {
        console.warn('rally: no tilt steering (' + error + ')');
      });
    }
  }
};

// A hidden tab is silent: its sound stops with it and starts again when the tab shows (the
// game pauses a race meanwhile).
var rallyVisibility = {
  listen: function () {
    document.addEventListener('visibilitychange', rallyVisibility.changed);
  },

  changed: function () {
    for (var id in AL.contexts) {
      var audio = AL.contexts[id].audioCtx;
      if (!audio) {
        continue;
      }
      if (document.hidden && audio.state === 'running') {
        audio.suspend();
      } else if (!document.hidden && audio.state === 'suspended') {
        audio.resume();
      }
    }
  }
};

// The phone's on-screen keyboard types into a text field of the page that no one sees; the game
// focuses it while one of its input fields is being edited (a desktop's keys reach the game
// directly, so only touch screens use it). The field always holds one space, so that erasing
// has something to erase and tells the game; what is typed after it goes to the game once any
// composition (predictive text) is over.
var rallyKeyboard = {
  field: null,
  wanted: false,

  show: function (show) {
    rallyKeyboard.wanted = show;
    if (!window.matchMedia('(pointer: coarse)').matches) {
      return;
    }
    var field = rallyKeyboard.make();
    if (show) {
      field.value = ' ';
      field.focus();
    } else {
      field.blur();
    }
  },

  make: function () {
    if (rallyKeyboard.field) {
      return rallyKeyboard.field;
    }
    var field = document.createElement('input');
    field.type = 'text';
    ['autocomplete', 'autocorrect', 'autocapitalize'].forEach(function (name) {
      field.setAttribute(name, 'off');
    });
    field.spellcheck = false;
    field.style.cssText = 'position:fixed;left:0;top:0;width:1px;height:1px;opacity:0;' +
                          'font-size:16px;border:0;padding:0;pointer-events:none';
    field.addEventListener('beforeinput', function (event) {
      if (/^delete/.test(event.inputType)) {
        event.preventDefault();
        Module['_rally_erase']();
      }
    });
    field.addEventListener('input', function (event) {
      if (!event.isComposing) {
        rallyKeyboard.flush();
      }
    });
    field.addEventListener('compositionend', rallyKeyboard.flush);
    // The game hears these as typing already; the keys themselves still reach it.
    field.addEventListener('keypress', function (event) { event.stopPropagation(); });
    field.addEventListener('keydown', function (event) {
      if (event.key === 'Backspace') {
        event.stopPropagation();
      }
    });
    document.body.appendChild(field);
    // A second tap focuses the field where a browser opens the keyboard only inside a touch.
    window.addEventListener('touchend', function () {
      if (rallyKeyboard.wanted && document.activeElement !== field) {
        field.focus();
      }
    });
    rallyKeyboard.field = field;
    return field;
  },

  flush: function () {
    var field = rallyKeyboard.field;
    var typed = field.value;
    var space = typed.indexOf(' ');
    if (space >= 0) {
      typed = typed.slice(0, space) + typed.slice(space + 1);
    }
    field.value = ' ';
    for (var i = 0; i < typed.length; ++i) {
      var code = typed.codePointAt(i);
      Module['_rally_type'](code);
      if (code > 0xFFFF) {
        ++i;
      }
    }
  }
};
Module['rallyKeyboard'] = rallyKeyboard;

Module['preRun'] = [].concat(Module['preRun'] || [], [rallySaves.start, rallyUnlock.listen,
                                                    rallyVisibility.listen]);
