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

Module['preRun'] = [].concat(Module['preRun'] || [], [rallySaves.mount, rallyUnlock.listen]);
