// Runs inside rally.js before the game starts (linked in with --pre-js): the browser's side of
// the saves, the sound and the tilt.

// The saves live in the browser's IndexedDB, mounted where the game keeps them
// ($XDG_DATA_HOME/rally). The game starts once the last session's files are back, and every
// change to them goes back to IndexedDB as soon as the frame that made it has ended, so closing
// the tab after a player's action loses nothing.
var rallySaves = {
  root: '/saves',
  syncing: false,
  again: false,

  mount: function () {
    FS.mkdir(rallySaves.root);
    FS.mount(IDBFS, {}, rallySaves.root);
    ENV['XDG_DATA_HOME'] = rallySaves.root;
    addRunDependency('rally-saves');
    FS.syncfs(true, function (error) {
      if (error) {
        console.warn('rally: the saved games could not be read back (' + error + ')');
      } else {
        rallySaves.report();
      }
      rallySaves.keepLogInMemory();
      rallySaves.watch();
      removeRunDependency('rally-saves');
    });
  },

  // Says which saved files came back from the browser, before the game opens any of them.
  report: function () {
    var found = [];
    (function walk(folder) {
      FS.readdir(folder).forEach(function (name) {
        var path = folder + '/' + name;
        if (name === '.' || name === '..' || /\.log$/.test(name)) {
          return;
        }
        var stat = FS.stat(path);
        if (FS.isDir(stat.mode)) {
          walk(path);
        } else {
          found.push(path.slice(rallySaves.root.length + 1) + ' (' + stat.size + ' bytes)');
        }
      });
    })(rallySaves.root);
    if (found.length > 0) {
      console.log('rally: saves of an earlier session are back: ' + found.join(', '));
    }
  },

  // The game adds to its log in every session: each session writes it afresh in memory through a
  // link, so IndexedDB holds the saves and only the last session's log.
  keepLogInMemory: function () {
    var folder = rallySaves.root + '/rally';
    var log = folder + '/rally.log';
    try { FS.mkdir(folder); } catch (e) { /* there from an earlier session */ }
    try { FS.unlink(log); } catch (e) { /* none yet */ }
    FS.writeFile('/tmp/rally.log', '');
    FS.symlink('/tmp/rally.log', log);
  },

  // Every way the game changes a file goes through these; each call notes the change after it.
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
  },

  changed: function (target) {
    var path = target && typeof target === 'object' ? target.path : target;
    if (typeof path !== 'string' || path.indexOf(rallySaves.root + '/') !== 0 ||
        /\.log$/.test(path)) {
      return;
    }
    if (rallySaves.syncing) {
      rallySaves.again = true;
      return;
    }
    rallySaves.syncing = true;
    setTimeout(rallySaves.sync, 0);
  },

  sync: function () {
    FS.syncfs(false, function (error) {
      if (error) {
        console.warn('rally: the game could not be saved in the browser (' + error + ')');
      } else if (Module['onSaved']) {
        Module['onSaved']();
      }
      rallySaves.syncing = false;
      if (rallySaves.again) {
        rallySaves.again = false;
        rallySaves.changed(rallySaves.root + '/');
      }
    });
  }
};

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

Module['preRun'] = [].concat(Module['preRun'] || [], [rallySaves.mount, rallyUnlock.listen]);
