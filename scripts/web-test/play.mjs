// Plays the web build in headless Chromium as a player would see it, for scripts/test-web.sh:
//   node play.mjs SITE_DIR SHOTS_DIR
// 1. the page with no parameters: the intro, then the main menu (time from page load to it);
// 2. ?scene=CIRCUITO_RALLYCROSS_0&autopilot: a whole race driven by the autopilot, frames a
//    second measured, pictures of the race and of its result;
// 3. the page reloaded: the saves of the race came back from the browser's storage;
// 4. a bad parameter: the game's message on the page;
// 5. a phone held sideways (780x360 at 3 pixels a point, touch): the game draws at 2340x1080, and
//    a finger on the accelerator drives the car on the test ground, the device's motion reaches
//    tilt steering, and the phone's keyboard types the driver's name.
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

async function menu(page, log, url) {
  log.restart();
  await page.goto(url);
  const loaded = await log.waitFor(/scene 'MENU_PRINCIPAL' loaded/, 120);
  console.log(`page load to the menu: ${loaded.at.toFixed(1)} s`);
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
  checkClean(log, 'menu');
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

// A bad parameter in the address is the game's bad option: its message shows on the page.
async function badParameter(page, log, url) {
  log.restart();
  await page.goto(`${url}?seconds=soon`);
  const shown = await page.waitForFunction(() => !document.getElementById('problem').hidden,
                                           {timeout: 30000})
                    .then(() => page.$eval('#problem', (box) => box.textContent), () => '');
  check(/--seconds/.test(shown), `a bad parameter is shown on the page ("${shown}")`);
}

async function reload(page, log) {
  log.restart();
  await page.reload();
  const back = await log.waitFor(/saves of an earlier session are back/, 60);
  const size = /rally\/preferences\.db \((\d+) bytes\)/.exec(back.text);
  check(size !== null && Number(size[1]) > 0,
        `after a reload the saves came back: ${back.text.replace(/^rally: /, '')}`);
  await log.waitFor(/scene '.*' loaded/, 60);
  const damaged = log.matching(/damaged|cannot read preference/);
  check(damaged.length === 0, 'the game opened the saves it got back');
  checkClean(log, 'reload');
}

async function phone(browser, url) {
  const page = await browser.newPage();
  await page.setViewport({width: kPhoneWidth, height: kPhoneHeight, deviceScaleFactor: 3,
                          isMobile: true, hasTouch: true, isLandscape: true});
  const log = new PageLog(page);
  // The test ground: one car on an empty road, so only the car moves the picture.
  await page.goto(`${url}?scene=PRUEBA_COCHE`);
  await log.waitFor(/scene 'PRUEBA_COCHE' loaded/, 120);
  const size = await page.evaluate(() => [document.getElementById('canvas').width,
                                          document.getElementById('canvas').height]);
  check(size[0] === kPhoneWidth * 3 && size[1] === kPhoneHeight * 3,
        `on the phone the game draws at the screen's own pixels (${size.join('x')})`);
  await sleep(2);
  const parked = await page.screenshot({type: 'png'});
  await sleep(1);
  const still = measure(await page.screenshot({type: 'png'}), parked).difference;
  // The accelerator is the big control at the bottom right.
  await page.touchscreen.touchStart(kPhoneWidth * 0.93, kPhoneHeight * 0.8);
  await sleep(4);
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
try {
  const page = await browser.newPage();
  await page.setViewport({width: kWidth, height: kHeight, deviceScaleFactor: 1});
  const log = new PageLog(page);
  try {
    await menu(page, log, server.url);
    await race(page, log, server.url);
    await reload(page, log);
    await badParameter(page, log, server.url);
  } catch (error) {
    check(false, error.message);
  }
  writeFileSync(join(shots, 'log.txt'),
                log.lines.map((line) => `${line.at.toFixed(2)} ${line.text}`).join('\n') + '\n');
  // The phone's page alone: a page in the background gets no frames.
  await page.close();
  await phone(browser, server.url).catch((error) => check(false, error.message));
} finally {
  await browser.close();
  await server.close();
}
console.log(`${failures.length === 0 ? 'passed' : 'failed'}; pictures and the last log in ${shots}`);
process.exit(failures.length === 0 ? 0 : 1);
