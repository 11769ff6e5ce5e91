// The page around the game: the page address's parameters handed to the game as its command
// line (those that mean nothing in a page refused, ?help listing the rest), the download with a
// loading bar that counts bytes, full screen in landscape on the first touch, the game's log on
// the console at its own levels, and a message when the game cannot start.
(function () {
  'use strict';

  var canvas = document.getElementById('canvas');
  var loading = document.getElementById('loading');
  var fill = document.getElementById('fill');
  var bytes = document.getElementById('bytes');
  var problem = document.getElementById('problem');

  // What the page passes on to the game, which checks the values as it checks any command line.
  var kParameters = [
    ['scene', 'NAME', 'start in the scene NAME (MENU_PRINCIPAL, RALLY_0_ETAPA_1_GRAN_BRETANA, ' +
                      'CIRCUITO_RALLYCROSS_0, ...) instead of the intro'],
    ['seed', 'N', 'seed the random numbers, 0 to 2^64-1 (a run that repeats)'],
    ['autopilot', '', 'let the autopilot drive the player\'s car'],
    ['car', 'N', 'race in catalogue car N (0 to 17)'],
    ['category', 'C', 'race in category A3, A2 or A1'],
    ['ad-unit', 'ID', 'the interstitial ad unit'],
    ['help', '', 'show this list']
  ];
  // The game's options that make no sense in a page, with the reason the page gives.
  var kRefused = {
    headless: 'a page always shows the game',
    seconds: 'the game runs until its tab is closed',
    screenshot: 'a picture would go nowhere the player sees it',
    at: 'a picture would go nowhere the player sees it',
    record: 'pictures would go nowhere the player sees them',
    every: 'pictures would go nowhere the player sees them',
    prefs: 'the saves live in the browser\'s storage',
    window: 'the game fills the page',
    track: 'a page cannot read the files of this device'
  };
  var kHelpHint = '?help lists the page\'s parameters';

  function known(name) {
    return kParameters.some(function (parameter) { return parameter[0] === name; });
  }

  // ?scene=CIRCUITO_RALLYCROSS_0&autopilot becomes --scene CIRCUITO_RALLYCROSS_0 --autopilot;
  // the first parameter the page refuses is returned as `refused`.
  function readAddress(search) {
    var result = {args: [], refused: null, help: false};
    new URLSearchParams(search).forEach(function (value, name) {
      if (result.refused) {
        return;
      }
      if (kRefused[name]) {
        result.refused = '?' + name + ' has no meaning in a page: ' + kRefused[name] + ' (' +
                         kHelpHint + ')';
      } else if (!known(name)) {
        result.refused = '?' + name + ' is not a parameter of this page (' + kHelpHint + ')';
      } else if (name === 'help') {
        result.help = true;
      } else {
        result.args.push('--' + name);
        if (value !== '') {
          result.args.push(value);
        }
      }
    });
    return result;
  }

  function showProblem(text) {
    loading.classList.add('done');
    problem.textContent = text;
    problem.hidden = false;
  }

  function showHelp() {
    loading.classList.add('done');
    var help = document.getElementById('help');
    var list = help.querySelector('dl');
    kParameters.forEach(function (parameter) {
      var term = document.createElement('dt');
      term.textContent = '?' + parameter[0] + (parameter[1] ? '=' + parameter[1] : '');
      var description = document.createElement('dd');
      description.textContent = parameter[2];
      list.appendChild(term);
      list.appendChild(description);
    });
    help.hidden = false;
  }

  // The game speaks of its command line; the page shows its own parameters instead.
  function inPageTerms(text) {
    return text.replace(/\s*\(see rally --help\)/, ' (' + kHelpHint + ')')
               .replace(/(^|[\s(])--([a-z][a-z-]*)/g, '$1?$2');
  }

  // "[info] ..." goes to the console as a log line, "[warning] ..." as a warning, the rest as an
  // error. A message the game gives before quitting (a bad value, no WebGL2) shows on the page.
  function printError(text) {
    if (/^\[info\] /.test(text)) {
      console.log(text);
    } else if (/^\[warning\] /.test(text)) {
      console.warn(text);
    } else {
      console.error(text);
    }
    if (/^rally: /.test(text)) {
      showProblem(inPageTerms(text.replace(/^rally: /, '')));
    }
  }

  var kMegabyte = 1024 * 1024;
  var counted = 0;
  // web.sh writes the size of the game's files into the page.
  var total = Number(loading.getAttribute('data-bytes')) || 0;

  function showProgress() {
    var fraction = total > 0 ? Math.min(1, counted / total) : 0;
    fill.style.width = Math.round(100 * fraction) + '%';
    loading.setAttribute('aria-valuenow', String(Math.round(100 * fraction)));
    bytes.textContent = (counted / kMegabyte).toFixed(1) + ' MB' +
                        (total > 0 ? ' / ' + (total / kMegabyte).toFixed(1) + ' MB' : '');
  }

  // One of the game's files, its bytes counted on the bar as they arrive.
  function download(name) {
    return fetch(name).then(function (response) {
      if (!response.ok) {
        throw new Error(name + ' (' + response.status + ')');
      }
      if (!response.body || !response.body.getReader) {
        return response.arrayBuffer().then(function (buffer) {
          counted += buffer.byteLength;
          showProgress();
          return buffer;
        });
      }
      var reader = response.body.getReader();
      var parts = [];
      var size = 0;
      function next() {
        return reader.read().then(function (part) {
          if (part.done) {
            var whole = new Uint8Array(size);
            var at = 0;
            parts.forEach(function (piece) {
              whole.set(piece, at);
              at += piece.length;
            });
            return whole.buffer;
          }
          parts.push(part.value);
          size += part.value.length;
          counted += part.value.length;
          showProgress();
          return next();
        });
      }
      return next();
    });
  }

  function goFullScreenSideways() {
    var page = document.documentElement;
    if (document.fullscreenElement || !page.requestFullscreen) {
      return;
    }
    page.requestFullscreen({navigationUI: 'hide'}).then(function () {
      if (screen.orientation && screen.orientation.lock) {
        return screen.orientation.lock('landscape');
      }
    }).catch(function () {
      // Desktop browsers and some phones refuse either; the game plays in the page as it is.
    });
  }

  function start(args) {
    Promise.all([download('rally.wasm'), download('rally.data')]).then(function (files) {
      window.Module = {
        canvas: canvas,
        arguments: args,
        wasmBinary: files[0],
        getPreloadedPackage: function () { return files[1]; },
        setStatus: function () {},
        print: function (text) { console.log(text); },
        printErr: printError,
        onRuntimeInitialized: function () {
          loading.classList.add('done');
        },
        // How many times the saves went to the browser's storage (read by scripts/test-web.sh).
        savedCount: 0,
        onSaved: function () {
          window.Module.savedCount += 1;
        },
        onAbort: function (reason) {
          showProblem('The game stopped: ' + reason);
        }
      };
      // Fetched already, beside the rest (the page's preload).
      var script = document.createElement('script');
      script.src = 'rally.js';
      document.body.appendChild(script);
    }).catch(function (error) {
      showProblem('The game could not be downloaded: ' + error.message);
    });
  }

  canvas.addEventListener('contextmenu', function (event) { event.preventDefault(); });
  window.addEventListener('touchend', goFullScreenSideways, {once: true});

  var address = readAddress(window.location.search);
  if (address.refused) {
    showProblem(address.refused);
  } else if (address.help) {
    showHelp();
  } else {
    showProgress();
    start(address.args);
  }
})();
