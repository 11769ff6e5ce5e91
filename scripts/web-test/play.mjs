// Plays the web build in headless Chromium as a player would see it, for scripts/test-web.sh:
//   node play.mjs SITE_DIR SHOTS_DIR
// 1. the page with no parameters: the intro, then the main menu (time from page load to it, the
//    bytes it took, compressed), no quit button on it, and a still menu that draws at most two
//    frames a second; then the same on emulated fast and slow 4G with a 4x slower processor;
// 2. ?scene=CIRCUITO_RALLYCROSS_0&autopilot: a whole race driven by the autopilot, frames a
//    second measured, pictures of the race and of its result;
// 3. the page reloaded: every save of the race came back from the browser's storage, which holds
//    little more than the database itself; a second tab plays without saving, and says so;
// 4. the browser's storage in trouble, each in a browser profile of its own: a 20 KB quota,
//    storage that refuses to open or never answers, no IndexedDB at all: the game plays, its
//    menu says progress will not be saved, nothing hangs;
// 5. bad parameters: each answered on the page, ?help lists the page's parameters;
// 6. a hidden tab in a race: the race clock and the sound stop; back, the pause menu is open;
// 7. a phone held sideways (780x360 at 3 pixels a point, touch): the drawing buffer stays within
//    its pixel budget, a finger on the accelerator drives the car on the test ground, the
//    device's motion reaches tilt steering, and the phone's keyboard types the driver's name.
// RALLY_WEB_QUICK=1 leaves out the race (four minutes), for a quick look at the rest.
// Any WebGL error, page error or game error fails it. RALLY_NODE_MODULES names the folder whose
// node_modules hold puppeteer-core; RALLY_CHROMIUM the browser (default: chromium on the PATH).
import {execFileSync} from 'node:child_process';
import {mkdirSync, writeFileSync} from 'node:fs';
import {createRequire} from 'node:module';
import {join} from 'node:path';
import {inflateSync} from 'node:zlib';

import {serve} from './serve.mjs';

const require = createRequire(join(process.env.RALLY_NODE_MODULES || '.', 'package.json'));
const puppeteer = require('puppeteer-core');

const [site, shots] = process.argv.slice(2);
if (!site || !shots) {
  console.error('usage: node play.mjs SITE_DIR SHOTS_DIR');
  process.exit(2);
}
mkdirSync(shots, {recursive: true});

const kWidth = 1280;
const kHeight = 720;
const kPhoneWidth = 780;
const kPhoneHeight = 360;
const kRace = 'CIRCUITO_RALLYCROSS_0';
// The drawing buffer's budget and the download's.
const kMostPixels = 2000000;
const kMostPerPoint = 2;
const kMostCompressedBytes = 1400000;
// The main menu's line when a run is not saved, in Spanish and in English.
const kNotSaved = /main menu: "(El progreso no se guardará esta vez|Progress will not be saved this time)" shown/;
const failures = [];

function check(ok, what) {
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`);
  if (!ok) {
    failures.push(what);
  }
}

function chromium() {
  if (process.env.RALLY_CHROMIUM) {
    return process.env.RALLY_CHROMIUM;
  }
  return execFileSync('sh', ['-c', 'command -v chromium'], {encoding: 'utf8'}).trim();
}

// The messages of one page, each with the seconds since the page started loading.
class PageLog {
  constructor(page) {
    this.lines = [];
    this.start = Date.now();
    this.waiters = [];
    page.on('console', (message) => this.add(message.text(), message.type()));
    page.on('pageerror', (error) => this.add(`page error: ${error.message}`, 'error'));
  }

  restart() {
    this.lines = [];
    this.start = Date.now();
  }

  add(text, type) {
    const line = {at: (Date.now() - this.start) / 1000, text, type};
    this.lines.push(line);
    this.waiters = this.waiters.filter((waiter) => !waiter(line));
  }

  // Resolves with the first line matching `pattern` (one already logged included).
  waitFor(pattern, seconds) {
    const seen = this.lines.find((line) => pattern.test(line.text));
    if (seen) {
      return Promise.resolve(seen);
    }
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(`no '${pattern.source}' within ` +
                                                      `${seconds} s`)), seconds * 1000);
      this.waiters.push((line) => {
        if (!pattern.test(line.text)) {
          return false;
        }
        clearTimeout(timer);
        resolve(line);
        return true;
      });
    });
  }

  matching(pattern) {
    return this.lines.filter((line) => pattern.test(line.text));
  }
}

const sleep = (seconds) => new Promise((done) => setTimeout(done, seconds * 1000));

// The RGB(A) pixels of a PNG as the browser's screenshots come: 8 bits a channel, not
// interlaced.
function decodePng(png) {
  let offset = 8;
  let width = 0;
  let height = 0;
  let channels = 0;
  const compressed = [];
  while (offset < png.length) {
    const length = png.readUInt32BE(offset);
    const type = png.toString('ascii', offset + 4, offset + 8);
    const body = png.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      channels = {2: 3, 6: 4}[body[9]];
      if (body[8] !== 8 || !channels || body[12] !== 0) {
        throw new Error('a screenshot in an unexpected PNG format');
      }
    } else if (type === 'IDAT') {
      compressed.push(body);
    }
    offset += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(compressed));
  const stride = width * channels;
  const pixels = Buffer.alloc(height * stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const left = x >= channels ? pixels[y * stride + x - channels] : 0;
      const up = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const corner = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      let predicted = 0;
      if (filter === 1) {
        predicted = left;
      } else if (filter === 2) {
        predicted = up;
      } else if (filter === 3) {
        predicted = (left + up) >> 1;
      } else if (filter === 4) {
        const p = left + up - corner;
        const [pa, pb, pc] = [Math.abs(p - left), Math.abs(p - up), Math.abs(p - corner)];
        predicted = pa <= pb && pa <= pc ? left : pb <= pc ? up : corner;
      }
      pixels[y * stride + x] = (line[x] + predicted) & 0xff;
    }
  }
  return {width, height, channels, pixels};
}

// Colour count and mean brightness of a picture, and how far it is from another (mean change of
// a pixel, 0 to 255).
function measure(png, other) {
  const {channels, pixels} = decodePng(png);
  const colours = new Set();
  let brightness = 0;
  const count = pixels.length / channels;
  for (let i = 0; i < pixels.length; i += channels) {
    colours.add(((pixels[i] >> 3) << 10) | ((pixels[i + 1] >> 3) << 5) | (pixels[i + 2] >> 3));
    brightness += (pixels[i] + pixels[i + 1] + pixels[i + 2]) / 3;
  }
  let difference = null;
  if (other) {
    const before = decodePng(other).pixels;
    let sum = 0;
    for (let i = 0; i < pixels.length; i += channels) {
      sum += (Math.abs(pixels[i] - before[i]) + Math.abs(pixels[i + 1] - before[i + 1]) +
              Math.abs(pixels[i + 2] - before[i + 2])) / 3;
    }
    difference = sum / count;
  }
  return {colours: colours.size, brightness: brightness / count, difference};
}

// Counts the display frames in which the game drew anything, by watching WebGL's draw calls.
function countDrawnFrames() {
  const marked = {drawn: false};
  for (const name of ['clear', 'drawArrays', 'drawElements', 'drawArraysInstanced',
                      'drawElementsInstanced']) {
    const original = WebGL2RenderingContext.prototype[name];
    WebGL2RenderingContext.prototype[name] = function (...args) {
      marked.drawn = true;
      return original.apply(this, args);
    };
  }
  window.rallyDrawnFrames = 0;
  const frame = () => {
    if (marked.drawn) {
      window.rallyDrawnFrames += 1;
      marked.drawn = false;
    }
    requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
}

async function newPage(context, viewport) {
  const page = await context.newPage();
  await page.setViewport(viewport || {width: kWidth, height: kHeight, deviceScaleFactor: 1});
  await page.evaluateOnNewDocument(countDrawnFrames);
  return page;
}

// Frames a second the game drew over `seconds`.
async function drawRate(page, seconds) {
  const before = await page.evaluate(() => window.rallyDrawnFrames);
  await sleep(seconds);
  const after = await page.evaluate(() => window.rallyDrawnFrames);
  return (after - before) / seconds;
}

async function shoot(page, name) {
  const png = await page.screenshot({type: 'png'});
  writeFileSync(join(shots, name), png);
  return png;
}

// A game picture with something drawn on it: sky, ground, cars, the controls.
function looksDrawn(stats) {
  return stats.colours >= 64 && stats.brightness > 20;
}

function checkClean(log, what) {
  const gl = log.matching(/WebGL: |\.WebGL-|GL_INVALID|CONTEXT_LOST/i);
  check(gl.length === 0, `${what}: no WebGL error` +
        (gl.length ? ` (${gl[0].text})` : ''));
  // The page's own problems are warnings or errors starting "rally: ".
  const errors = log.lines.filter((line) => /^\[error\]|^page error/.test(line.text) ||
                                           (/^rally: /.test(line.text) && line.type !== 'log'));
  check(errors.length === 0, `${what}: no error from the game or the page` +
        (errors.length ? ` (${errors[0].text})` : ''));
}

async function menu(page, log, server) {
  log.restart();
  server.sent.clear();
  await page.goto(server.url);
  const loaded = await log.waitFor(/scene 'MENU_PRINCIPAL' loaded/, 120);
  console.log(`page load to the menu: ${loaded.at.toFixed(1)} s`);
  check(loaded.type === 'log', `the game's info lines reach the console as log lines ` +
        `(${loaded.type}: ${loaded.text})`);
  const bytes = [...server.sent.values()].reduce((sum, n) => sum + n, 0);
  console.log(`bytes sent to reach the menu: ${bytes} (${[...server.sent.entries()]
                  .map(([file, n]) => `${file} ${n}`).join(', ')})`);
  check(bytes <= kMostCompressedBytes,
        `the menu is reached with at most ${kMostCompressedBytes} bytes sent (${bytes})`);
  // A new player first answers the consent form over the menu: "Aceptar".
  await sleep(1);
  await page.mouse.click(kWidth * (0.5 + 330 / 1920), kHeight * (0.5 + 285 / 1080));
  await sleep(1.5);
  // Then the category panel of a first run: category A3, the card at the left.
  await page.mouse.click(kWidth * (0.5 - 560 / 1920), kHeight * (0.5 - 40 / 1080));
  await sleep(2);
  const shown = measure(await shoot(page, 'menu.png'));
  check(looksDrawn(shown), `the menu is drawn (${shown.colours} colours, ` +
        `brightness ${shown.brightness.toFixed(0)})`);
  const canvas = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    return {width: c.width, height: c.height,
            loadingHidden: getComputedStyle(document.getElementById('loading')).display === 'none',
            // The same context again when the game has one of that kind, else none.
            webgl2: !!c.getContext('webgl2')};
  });
  check(canvas.width === kWidth && canvas.height === kHeight,
        `the menu's canvas fills the ${kWidth}x${kHeight} page (${canvas.width}x${canvas.height})`);
  check(canvas.loadingHidden, 'the loading bar is gone once the game runs');
  check(canvas.webgl2, 'the game draws with WebGL2');
  const still = await drawRate(page, 5);
  console.log(`frames drawn a second on the still main menu: ${still.toFixed(1)}`);
  check(still <= 2, `a still menu draws at most 2 frames a second (${still.toFixed(1)})`);
  // Where the quit button was, at the right of the bottom row: nothing there ends the game.
  await page.mouse.click(kWidth * (0.5 + 560 / 1920), kHeight * (1 - 90 / 1080));
  await sleep(1.5);
  const ended = log.matching(/the game has ended/).length > 0;
  const moved = await drawRate(page, 1);
  check(!ended, 'the main menu has no quit button: a click where it was leaves the game running');
  console.log(`frames drawn a second just after the click: ${moved.toFixed(1)}`);
  checkClean(log, 'menu');
}

// Phone networks as the browser's developer tools emulate them (bytes a second, milliseconds).
const kNetworks = [
  {name: 'fast 4G', down: 9e6 / 8, up: 1.5e6 / 8, latency: 165},
  {name: 'slow 4G', down: 1.6e6 / 8, up: 0.75e6 / 8, latency: 562.5},
];

// The time to the menu on a phone: a phone network and a processor four times slower.
async function throttledMenu(browser, url, network) {
  const context = await browser.createBrowserContext();
  const page = await newPage(context);
  const log = new PageLog(page);
  const session = await page.createCDPSession();
  await session.send('Network.enable');
  await session.send('Network.setCacheDisabled', {cacheDisabled: true});
  await session.send('Network.emulateNetworkConditions', {
    offline: false, latency: network.latency, downloadThroughput: network.down,
    uploadThroughput: network.up});
  await session.send('Emulation.setCPUThrottlingRate', {rate: 4});
  log.restart();
  await page.goto(url);
  await sleep(1.5);
  await shoot(page, 'loading.png');
  const counting = await page.$eval('#bytes', (line) => line.textContent);
  check(/^\d+\.\d MB \/ \d+\.\d MB$/.test(counting),
        `the loading bar counts the bytes ("${counting}")`);
  const loaded = await log.waitFor(/scene 'MENU_PRINCIPAL' loaded/, 180)
                     .then((line) => line.at, () => null);
  check(loaded !== null, `the menu comes up on ${network.name} with a 4x slower processor`);
  if (loaded !== null) {
    console.log(`page load to the menu on ${network.name} with a 4x slower processor: ` +
                `${loaded.toFixed(1)} s`);
  }
  await context.close();
}

async function race(page, log, url) {
  log.restart();
  await page.goto(`${url}?scene=${kRace}&autopilot`);
  await log.waitFor(/lights out, cars released/, 120);
  await sleep(10);
  const frames = await page.evaluate(() => new Promise((resolve) => {
    let count = 0;
    const start = performance.now();
    function frame(now) {
      count += 1;
      if (now - start < 10000) {
        requestAnimationFrame(frame);
      } else {
        resolve(count / ((now - start) / 1000));
      }
    }
    requestAnimationFrame(frame);
  }));
  console.log(`frames a second in the race at ${kWidth}x${kHeight}: ${frames.toFixed(1)}`);
  const first = await shoot(page, 'race.png');
  await sleep(2);
  const later = await page.screenshot({type: 'png'});
  const drawn = measure(first);
  const moving = measure(later, first);
  check(looksDrawn(drawn), `the race is drawn (${drawn.colours} colours, ` +
        `brightness ${drawn.brightness.toFixed(0)})`);
  check(moving.difference > 2, `the race moves on (picture change ${moving.difference.toFixed(1)})`);

  const finish = await log.waitFor(/HUD: final message/, 420);
  console.log(`the race finished ${finish.at.toFixed(0)} s after the page loaded: ${finish.text}`);
  await log.waitFor(/scene 'ESCENA_RESULTADO_PRUEBA_RALLY_CROSS' loaded/, 60);
  await sleep(2);
  const result = measure(await shoot(page, 'result.png'));
  check(looksDrawn(result), `the result screen is drawn (${result.colours} colours)`);
  checkClean(log, 'race');
  const saved = await page.waitForFunction(() => window.Module.savedCount > 0, {timeout: 30000})
                    .then(() => true, () => false);
  check(saved, 'the race\'s saves went into the browser\'s storage');
}

// What the page's copy of the saves looks like: the database in the page and what IndexedDB
// holds for it.
function savesNow(page) {
  return page.evaluate(() => new Promise((resolve) => {
    const saves = window.Module.rallySaves;
    const current = saves.current();
    const request = indexedDB.open('rally', 1);
    request.onsuccess = () => {
      const all = request.result.transaction('files').objectStore('files').getAll();
      all.onsuccess = () => {
        const stored = all.result.reduce((sum, value) => sum + value.byteLength, 0);
        request.result.close();
        resolve({current, stored, count: all.result.length, restored: saves.restored});
      };
    };
    request.onerror = () => resolve({current, stored: -1, count: 0, restored: saves.restored});
  }));
}

async function reload(page, log) {
  await page.waitForFunction(() => window.Module.rallySaves.idle(), {timeout: 30000});
  const before = await savesNow(page);
  const size = Number(before.current.split(':')[0]);
  const usage = await page.evaluate(() => navigator.storage.estimate().then((e) => e.usage));
  console.log(`stored for the saves: ${before.stored} bytes in ${before.count} record(s) for a ` +
              `database of ${size} bytes (the browser reports ${usage} bytes used)`);
  check(before.count === 1 && before.stored <= 2 * size,
        `the browser stores the database alone, at most twice its size (${before.stored} for ` +
        `${size})`);
  log.restart();
  await page.reload();
  const back = await log.waitFor(/saves of an earlier session are back/, 60);
  await log.waitFor(/scene '.*' loaded/, 60);
  const after = await savesNow(page);
  check(after.restored !== null && after.restored.fingerprint === before.current,
        `after a reload every save came back (${back.text.replace(/^rally: /, '')}, ` +
        `the same bytes: ${after.restored && after.restored.fingerprint === before.current})`);
  const damaged = log.matching(/damaged|cannot read preference/);
  check(damaged.length === 0, 'the game opened the saves it got back');
  checkClean(log, 'reload');
}

// A second tab while the first one plays: it plays from the same saves, writes none of them and
// says so on its menu; the first tab goes on saving.
async function secondTab(browser, first, url) {
  const page = await newPage(browser.defaultBrowserContext());
  const log = new PageLog(page);
  await page.goto(`${url}?scene=MENU_PRINCIPAL`);
  await log.waitFor(/scene 'MENU_PRINCIPAL' loaded/, 120);
  const told = await log.waitFor(kNotSaved, 10).then((line) => line.text, () => '');
  check(/another tab/.test(log.lines.map((line) => line.text).join('\n')) && told !== '',
        `a second tab plays without saving and its menu says so (${told})`);
  const stillKept = await first.evaluate(() => window.Module.rallySaves.keeping);
  check(stillKept, 'the first tab goes on keeping the saves');
  await page.close();
}

// A player of the page's first version, whose save emscripten's IDBFS kept in a database named
// after the folder: the save comes back and is kept the new way from then on.
async function earlierVersion(browser, first, url) {
  const bytes = await first.evaluate(() => new Promise((resolve) => {
    const request = indexedDB.open('rally', 1);
    request.onsuccess = () => {
      const get = request.result.transaction('files').objectStore('files')
                      .get('rally/preferences.db');
      get.onsuccess = () => resolve(Array.from(get.result));
    };
  }));
  const context = await browser.createBrowserContext();
  const page = await newPage(context);
  const log = new PageLog(page);
  await page.goto(`${url}?help`);
  await page.evaluate((save) => new Promise((resolve) => {
    const request = indexedDB.open('/saves', 21);
    request.onupgradeneeded = () => request.result.createObjectStore('FILE_DATA');
    request.onsuccess = () => {
      const transaction = request.result.transaction('FILE_DATA', 'readwrite');
      transaction.objectStore('FILE_DATA').put(
          {timestamp: new Date(), mode: 33188, contents: new Uint8Array(save)},
          '/saves/rally/preferences.db');
      transaction.oncomplete = () => {
        request.result.close();
        resolve();
      };
    };
  }), bytes);
  await page.goto(`${url}?scene=MENU_PRINCIPAL`);
  const back = await log.waitFor(/saves of an earlier version are back/, 60)
                   .then((line) => line.text, () => '');
  await log.waitFor(/scene 'MENU_PRINCIPAL' loaded/, 60);
  await page.waitForFunction(() => window.Module.savedCount > 0, {timeout: 30000})
      .catch(() => null);
  const now = await savesNow(page);
  const damaged = log.matching(/damaged|cannot read preference/);
  check(back !== '' && now.count === 1 && damaged.length === 0,
        `a save of the page's first version comes back and is kept the new way ` +
        `(${back.replace(/^rally: /, '')}; ${now.count} record, ${now.stored} bytes)`);
  await context.close();
}

// The browser's storage in trouble, each in a profile of its own: the game plays, its menu
// says progress will not be saved, nothing hangs.
const kStorageCases = [
  {name: 'a 20 KB quota', quota: 20 * 1024},
  {name: 'storage that refuses to open', script: () => {
    IDBFactory.prototype.open = function () {
      throw new DOMException('The user denied permission to access the database.',
                             'SecurityError');
    };
  }},
  {name: 'storage that never answers', script: () => {
    IDBFactory.prototype.open = function () { return {}; };
  }},
  {name: 'no IndexedDB', script: () => {
    Object.defineProperty(window, 'indexedDB', {value: undefined});
  }},
];

async function storageCase(browser, url, trouble) {
  const context = await browser.createBrowserContext();
  const page = await newPage(context);
  const log = new PageLog(page);
  if (trouble.script) {
    await page.evaluateOnNewDocument(trouble.script);
  }
  if (trouble.quota) {
    const session = await page.createCDPSession();
    await session.send('Storage.overrideQuotaForOrigin',
                       {origin: new URL(url).origin, quotaSize: trouble.quota});
  }
  // From the intro, as a new player: the consent form, then the menu.
  await page.goto(url);
  const menu = await log.waitFor(/scene 'MENU_PRINCIPAL' loaded/, 120)
                   .then((line) => line.at, () => null);
  const told = await log.waitFor(kNotSaved, 20).then((line) => line.text, () => '');
  const moving = await drawRate(page, 2);
  const reason = log.matching(/^rally: .*this run is not saved/).map((line) => line.text)[0] || '';
  const errors = log.lines.filter((line) => /^page error|^\[error\]/.test(line.text));
  check(menu !== null && told !== '' && errors.length === 0,
        `${trouble.name}: the game plays to its menu, which says progress will not be saved ` +
        `(${reason.replace(/^rally: /, '')}; ${told ? 'the line shows' : 'no line'}; ` +
        `${errors.length ? errors[0].text : 'no error'})`);
  check(moving >= 0, `${trouble.name}: the page keeps running`);
  await context.close();
}

// Parameters a page cannot honour, each refused on the page naming it; a bad value the game
// itself refuses, in the page's own terms; ?help lists what the page takes.
const kRefusedParameters = ['headless', 'seconds=3', 'screenshot=shot.png', 'at=2', 'record=shots',
                            'every=1', 'prefs=saves.db', 'window=800x600', 'track=stage.json',
                            'fly'];

async function problemShown(page, url) {
  await page.goto(url);
  return page.waitForFunction(() => !document.getElementById('problem').hidden,
                              {timeout: 30000})
      .then(() => page.$eval('#problem', (box) => box.textContent), () => '');
}

async function badParameters(page, log, url) {
  log.restart();
  for (const parameter of kRefusedParameters) {
    const name = parameter.split('=')[0];
    const shown = await problemShown(page, `${url}?${parameter}`);
    check(shown.includes(`?${name} `) && /\?help/.test(shown),
          `?${parameter} is answered on the page ("${shown}")`);
  }
  const value = await problemShown(page, `${url}?car=99`);
  check(/^\?car takes/.test(value) && !/rally --help|--car/.test(value),
        `a bad value is answered on the page in the page's terms ("${value}")`);
  await page.goto(`${url}?help`);
  const help = await page.$eval('#help', (box) => (box.hidden ? '' : box.textContent));
  const listed = ['scene', 'seed', 'autopilot', 'car', 'category', 'ad-unit']
                     .filter((name) => help.includes(`?${name}`));
  check(listed.length === 6, `?help lists the page's parameters on the page (${listed.join(', ')})`);
}

// A race in a tab that goes to the background (another tab in front) and comes back.
async function hiddenTab(browser, url) {
  const page = await newPage(browser.defaultBrowserContext());
  const log = new PageLog(page);
  await page.goto(`${url}?scene=CIRCUITO_RALLYCROSS_1`);
  await log.waitFor(/lights out, cars released/, 120);
  await page.mouse.click(kWidth / 2, kHeight / 2);
  await sleep(2);
  const state = () => page.evaluate(() => ({
    clock: window.Module._rally_game_time(),
    sound: Object.values(AL.contexts).map((context) => context.audioCtx.state).join(','),
    visible: document.visibilityState,
  }));
  const playing = await state();
  const other = await browser.defaultBrowserContext().newPage();
  await other.bringToFront();
  await sleep(0.5);
  const hidden = await state();
  await sleep(3);
  const later = await state();
  check(hidden.visible === 'hidden' && later.clock === hidden.clock && later.sound === 'suspended',
        `a hidden tab stops the race clock (${hidden.clock.toFixed(2)} s then ` +
        `${later.clock.toFixed(2)} s) and the sound (${playing.sound} -> ${later.sound})`);
  await page.bringToFront();
  await sleep(2);
  const back = await state();
  const paused = log.matching(/race: paused while the game was in the background/).length > 0;
  check(paused && back.clock - later.clock < 0.05 && back.sound === 'running',
        `back in front, the race waits in its pause menu (clock ${back.clock.toFixed(2)} s) ` +
        `and the sound plays again (${back.sound})`);
  await shoot(page, 'paused.png');
  checkClean(log, 'hidden tab');
  await other.close();
  await page.close();
}

async function phone(browser, url) {
  const page = await newPage(browser.defaultBrowserContext(),
                             {width: kPhoneWidth, height: kPhoneHeight, deviceScaleFactor: 3,
                              isMobile: true, hasTouch: true, isLandscape: true});
  const log = new PageLog(page);
  // The test ground: one car on an empty road, so only the car moves the picture.
  await page.goto(`${url}?scene=PRUEBA_COCHE`);
  await log.waitFor(/scene 'PRUEBA_COCHE' loaded/, 120);
  const size = await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const box = canvas.getBoundingClientRect();
    return [canvas.width, canvas.height, box.width, box.height];
  });
  check(size[0] * size[1] <= kMostPixels && size[0] <= kPhoneWidth * kMostPerPoint &&
        size[1] <= kPhoneHeight * kMostPerPoint && size[2] === kPhoneWidth &&
        size[3] === kPhoneHeight,
        `on the phone the drawing buffer keeps to its budget (${size[0]}x${size[1]}, ` +
        `${(size[0] * size[1] / 1e6).toFixed(2)} megapixels, shown at ${size[2]}x${size[3]}` +
        ` points of 3 pixels)`);
  await sleep(2);
  const parked = await page.screenshot({type: 'png'});
  await sleep(1);
  const still = measure(await page.screenshot({type: 'png'}), parked).difference;
  // The accelerator is the big control at the bottom right.
  await page.touchscreen.touchStart(kPhoneWidth * 0.93, kPhoneHeight * 0.8);
  const rate = await drawRate(page, 4);
  console.log(`frames a second on the phone's test ground, driving: ${rate.toFixed(1)}`);
  const driven = measure(await shoot(page, 'phone.png'), parked).difference;
  await page.touchscreen.touchEnd();
  check(driven > 4 * still + 2, `a finger on the accelerator drives the car (picture change ` +
        `${driven.toFixed(1)}, untouched ${still.toFixed(1)})`);
  await tilt(page, log);
  checkClean(log, 'phone');
  await nameEntry(page, log, url);
  await page.close();
}

// The device's motion reaches tilt steering, once it carries a reading: desktop browsers send
// empty ones, which leave the keys and the gamepad steering.
async function tilt(page, log) {
  const motion = (x, y, z) => page.evaluate((ax, ay, az) => {
    window.dispatchEvent(new DeviceMotionEvent('devicemotion', {
      accelerationIncludingGravity: {x: ax, y: ay, z: az}, interval: 16}));
  }, x, y, z);
  await motion(0, 0, 0);
  await sleep(0.5);
  check(log.matching(/tilt steering reads the device's motion/).length === 0,
        'a motion event without a reading leaves tilt steering alone');
  await motion(9.7, 1.2, 0.5);
  const read = await log.waitFor(/tilt steering reads the device's motion/, 5)
                   .then(() => true, () => false);
  check(read, 'the device\'s motion feeds tilt steering once it reads gravity');
}

// How much the middle of the screen, where the name field is, changed between two pictures.
function fieldChange(png, other) {
  const a = decodePng(png);
  const b = decodePng(other).pixels;
  const [x0, x1] = [Math.round(a.width * 0.35), Math.round(a.width * 0.65)];
  const [y0, y1] = [Math.round(a.height * 0.54), Math.round(a.height * 0.64)];
  let sum = 0;
  for (let y = y0; y < y1; ++y) {
    for (let x = x0; x < x1; ++x) {
      const i = (y * a.width + x) * a.channels;
      sum += (Math.abs(a.pixels[i] - b[i]) + Math.abs(a.pixels[i + 1] - b[i + 1]) +
              Math.abs(a.pixels[i + 2] - b[i + 2])) / 3;
    }
  }
  return sum / ((x1 - x0) * (y1 - y0));
}

// The name screen on the phone: a tap on the name field brings up the phone's keyboard (the
// page's text field takes the focus), what is typed shows in the game's field, and leaving the
// screen puts the keyboard away.
async function nameEntry(page, log, url) {
  log.restart();
  await page.goto(`${url}?scene=ESCENA_INTRODUCIR_NOMBRE_SESION`);
  await log.waitFor(/scene 'ESCENA_INTRODUCIR_NOMBRE_SESION' loaded/, 60);
  await sleep(2);
  const empty = await page.screenshot({type: 'png'});
  await page.touchscreen.tap(kPhoneWidth * 0.5, kPhoneHeight * 0.59);
  await sleep(1);
  const focused = await page.evaluate(() => document.activeElement.tagName);
  check(focused === 'INPUT', `a tap on the name field brings up the keyboard (focus: ${focused})`);
  await page.keyboard.type('Ana');
  await page.keyboard.press('Backspace');
  await sleep(1);
  const typed = fieldChange(await shoot(page, 'name.png'), empty);
  // Untyped, the field changes by its caret alone: about 0.3 here; "An" about 3.
  check(typed > 1.5, `what the keyboard types shows in the name field (change ${typed.toFixed(1)})`);
  // The tick under the field confirms the name.
  await page.touchscreen.tap(kPhoneWidth * 0.5, kPhoneHeight * 0.78);
  await sleep(2);
  const after = await page.evaluate(() => document.activeElement.tagName);
  check(after !== 'INPUT', `the keyboard goes away once the name is confirmed (focus: ${after})`);
  checkClean(log, 'name');
}

const server = await serve(site);
const args = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
              '--disable-background-networking', '--disable-component-update', '--disable-sync',
              '--disable-quic', '--no-first-run', '--autoplay-policy=no-user-gesture-required',
              `--window-size=${kWidth},${kHeight}`];
// Chromium refuses to start as root with its sandbox on; players never run it as root.
if (process.getuid && process.getuid() === 0) {
  args.push('--no-sandbox');
}
const browser = await puppeteer.launch({executablePath: chromium(), headless: true, args});
const step = (what) => what.catch((error) => check(false, error.message));
try {
  const page = await newPage(browser.defaultBrowserContext());
  const log = new PageLog(page);
  try {
    await menu(page, log, server);
    if (!process.env.RALLY_WEB_QUICK) {
      await race(page, log, server.url);
    }
    await reload(page, log);
    await secondTab(browser, page, server.url);
    await earlierVersion(browser, page, server.url);
    await badParameters(page, log, server.url);
  } catch (error) {
    check(false, error.message);
  }
  writeFileSync(join(shots, 'log.txt'),
                log.lines.map((line) => `${line.at.toFixed(2)} ${line.text}`).join('\n') + '\n');
  // Each page alone from here: a page in the background gets no frames.
  await page.close();
  for (const trouble of kStorageCases) {
    await step(storageCase(browser, server.url, trouble));
  }
  await step(hiddenTab(browser, server.url));
  await step(phone(browser, server.url));
  for (const network of kNetworks) {
    await step(throttledMenu(browser, server.url, network));
  }
} finally {
  await browser.close();
  await server.close();
}
console.log(`${failures.length === 0 ? 'passed' : 'failed'}; pictures and the last log in ${shots}`);
process.exit(failures.length === 0 ? 0 : 1);
