// The page around the game: the loading bar, the page address's parameters handed to the game
// as its command line, full screen in landscape on the first touch, and a message when the game
// cannot start.
(function () {
  'use strict';

  var canvas = document.getElementById('canvas');
  var loading = document.getElementById('loading');
  var fill = document.getElementById('fill');
  var problem = document.getElementById('problem');

  // ?scene=CIRCUITO_RALLYCROSS_0&autopilot becomes --scene CIRCUITO_RALLYCROSS_0 --autopilot.
  // The game checks them as it checks any command line.
  function gameArguments(search) {
    var args = [];
    new URLSearchParams(search).forEach(function (value, key) {
      args.push('--' + key);
      if (value !== '') {
        args.push(value);
      }
    });
    return args;
  }

  function showProgress(done, total) {
    var percent = total > 0 ? Math.min(100, Math.round(100 * done / total)) : 0;
    fill.style.width = percent + '%';
    loading.setAttribute('aria-valuenow', String(percent));
  }

  function showProblem(text) {
    loading.classList.add('done');
    problem.textContent = text;
    problem.hidden = false;
  }

  // emcc reports the data download as "Downloading data... (done/total)".
  function setStatus(text) {
    var counts = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
    if (counts) {
      showProgress(Number(counts[1]), Number(counts[2]));
    }
  }

  // The game's messages go to the console; one it gives before quitting (a bad argument, no
  // WebGL2) is shown on the page too.
  function printError(text) {
    console.error(text);
    if (/^rally: /.test(text)) {
      showProblem(text.replace(/^rally: /, ''));
    }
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

  canvas.addEventListener('contextmenu', function (event) { event.preventDefault(); });
  window.addEventListener('touchend', goFullScreenSideways, {once: true});

  window.Module = {
    canvas: canvas,
    arguments: gameArguments(window.location.search),
    setStatus: setStatus,
    print: function (text) { console.log(text); },
    printErr: printError,
    onRuntimeInitialized: function () {
      showProgress(1, 1);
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
})();
