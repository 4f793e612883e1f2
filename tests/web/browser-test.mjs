// The game in a real browser: headless Chromium from the machine, driven by puppeteer-core.
//   node tests/web/browser-test.mjs DIR [--name NAME] [--no-isolation] [--shots DIR] [--measure]
// DIR holds a built page (build/web/app or build/web-nothreads/app). It is served by
// web/serve.mjs on a free port (--no-isolation: without the headers threads need, as a plain
// host serves it); the browser is found on PATH (chromium) or in $CHROMIUM. The page is opened
// with ?debug, which gives it the console (hfConsole) the checks read the game through; every
// action is the browser's own (clicks, taps, reloads, navigations, closed tabs, a restarted
// browser), no event is made up.
// Checks:
// - the page loads with no console error or failed request, the menu is drawn, the sound runs,
//   clicks and taps reach the factory, buy a research and go back to the menu;
// - every committed save survives a reload, a navigation away and back, a closed tab and a
//   restarted browser, each at a random moment; what the factory holds when the page goes
//   survives the reload, the navigation and the closed tab;
// - a second tab says the game is open in another and takes it over on request; the first then
//   stops writing;
// - storage that is blocked or refuses a write shows the red strip, and Quit says so; a page
//   that cannot start (opened as a file, threads without isolation) says why;
// - the picture fits five window shapes, at load and after a resize, letterboxed, at the
//   device pixel ratio, and in and out of full screen (the page's button);
// - the manifest and service worker: a reload offline works, Chromium finds the page
//   installable on an emulated phone;
// - export downloads the file, import (asked first) takes one from the file picker; a bad file changes
//   nothing and says why;
// - without ?debug there is no console; Quit says the tab can be closed.
// --shots DIR writes the screenshots (five shapes, the install state); --measure prints the
// frame rate and the build's sizes.
import { spawn, execFileSync } from 'node:child_process';
import { mkdtempSync, mkdirSync, readFileSync, readdirSync, rmSync, writeFileSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const here = dirname(fileURLToPath(import.meta.url));
const args = process.argv.slice(2);
const option = (name) => { const i = args.indexOf(name); return i >= 0 ? args[i + 1] : undefined; };
const dir = args[0];
const name = option('--name') ?? dir;
const isolation = !args.includes('--no-isolation');
if (!dir || !existsSync(join(dir, 'honey-factory.html'))) {
  console.error(`browser-test: no honey-factory.html in '${dir}': build it with scripts/web.sh --build-only`);
  process.exit(2);
}
const shots = option('--shots');
if (shots) mkdirSync(shots, { recursive: true });

let failures = 0;
const check = (held, what) => {
  console.log(`${held ? 'ok  ' : 'FAIL'} ${name}: ${what}`);
  if (!held) failures++;
  return held;
};
const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));
const randomMs = (from, to) => from + Math.floor(Math.random() * (to - from));

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  // Debian's /usr/bin/chromium is a shell wrapper; the browser itself sits beside its libraries.
  if (existsSync('/usr/lib/chromium/chromium')) return '/usr/lib/chromium/chromium';
  try {
    return execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], { encoding: 'utf8' }).trim();
  } catch {
    throw new Error('no chromium on PATH: install it (scripts/deps.sh --with-web) or set CHROMIUM');
  }
}

function serve(plain) {
  return new Promise((resolveServer, reject) => {
    const server = spawn(process.execPath, [join(here, '../../web/serve.mjs'), dir, '--port', '0',
      ...(plain ? ['--no-isolation'] : [])], { stdio: ['ignore', 'pipe', 'inherit'] });
    server.stdout.setEncoding('utf8');
    server.stdout.on('data', (text) => {
      const m = text.match(/(http:\/\/\S+)/);
      if (m) resolveServer({ server, url: m[1] });
    });
    server.on('exit', (code) => reject(new Error(`the server ended (${code})`)));
  });
}

async function launch(profile) {
  const flags = ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--autoplay-policy=no-user-gesture-required',
    '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
    '--disable-quic', '--window-size=540,960'];
  // Chromium refuses to start as root with its sandbox; a player's browser keeps it.
  if (process.getuid?.() === 0) flags.push('--no-sandbox');
  return puppeteer.launch({ executablePath: findChromium(), headless: true, userDataDir: profile, args: flags,
    defaultViewport: { width: 540, height: 960 } });
}

// Console errors of every page, and the requests that failed; an expected one is let through.
const errors = [];
const allowed = [];
function watch(page) {
  const note = (text) => { if (!allowed.some((re) => re.test(text))) errors.push(text); };
  page.on('console', (m) => { if (m.type() === 'error') note(m.text()); });
  page.on('pageerror', (e) => note(String(e)));
  page.on('response', (r) => { if (r.status() >= 400) note(`${r.status()} for ${r.url()}`); });
  return page;
}

const ready = (page, timeout = 60000) => page.waitForFunction(
  () => window.hfConsole && window.hfConsole('frames 1').status === 'ok', { timeout });

// A new tab of the game, opened with the console.
async function open(browser, url, viewport) {
  const page = watch(await browser.newPage());
  if (viewport) await page.setViewport(viewport);
  await page.goto(`${url}?debug`, { waitUntil: 'load' });
  await ready(page);
  return page;
}

const run = (page, line) => page.evaluate((l) => window.hfConsole(l), line);

// Waits until a console line holds (or, with want 'failed', until it fails): input reaches the
// game in the page's own frames, which go on meanwhile.
async function until(page, line, timeout = 20000, want = 'ok') {
  const end = Date.now() + timeout;
  for (;;) {
    const r = await run(page, line).catch(() => ({ status: 'gone' }));
    if (r.status === want) return true;
    if (Date.now() > end) return false;
    await sleep(100);
  }
}

// The picture's place in the canvas: 720x1280 logical points fitted, bars where shapes differ.
async function pictureBox(page) {
  const box = await page.evaluate(() => {
    const b = document.getElementById('canvas').getBoundingClientRect();
    return { left: b.left, top: b.top, width: b.width, height: b.height };
  });
  const scale = Math.min(box.width / 720, box.height / 1280);
  return { scale, left: box.left + (box.width - 720 * scale) / 2, top: box.top + (box.height - 1280 * scale) / 2,
    width: 720 * scale, height: 1280 * scale, canvas: box };
}

// A real click (or tap) where the game draws the button at PATH.
async function clickButton(page, path, how = 'mouse') {
  const r = await run(page, `where ${path}`);
  if (r.status !== 'ok') return false;
  const [x, y] = r.output.trim().split(/\s+/).map(Number);
  const p = await pictureBox(page);
  const px = p.left + x * p.scale, py = p.top + y * p.scale;
  if (how === 'touch') await page.touchscreen.tap(px, py);
  else await page.mouse.click(px, py);
  return true;
}

async function clicks(page, paths) {
  for (const path of paths) {
    if (!(await until(page, `where ${path}`, 5000)) || !(await clickButton(page, path))) return path;
  }
  return '';
}

// The pixels of a screenshot, decoded by the browser's own PNG decoder.
async function pixels(page, png) {
  return page.evaluate(async (b64) => {
    const img = new Image();
    img.src = `data:image/png;base64,${b64}`;
    await img.decode();
    const c = new OffscreenCanvas(img.width, img.height);
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    return { width: img.width, height: img.height, data: Array.from(g.getImageData(0, 0, img.width, img.height).data) };
  }, Buffer.from(png).toString('base64'));
}
const rgb = (im, x, y) => { const i = 4 * (y * im.width + x); return (im.data[i] << 16) | (im.data[i + 1] << 8) | im.data[i + 2]; };
function colourCount(im) {
  const seen = new Set();
  for (let i = 0; i < im.data.length; i += 4 * 7) seen.add((im.data[i] << 16) | (im.data[i + 1] << 8) | im.data[i + 2]);
  return seen.size;
}

// The picture as the screenshot shows it: the bars are one colour from the window's edge to
// the picture. Its sides are sought along the rows of the window's middle fifth, its top and
// bottom along the middle fifth's columns (the page's buttons sit in a corner).
function measurePicture(im) {
  const bar = rgb(im, 0, 0);
  const rows = [], cols = [];
  for (let i = 1; i < 8; i++) {
    rows.push(Math.floor(im.height * (0.4 + i / 40)));
    cols.push(Math.floor(im.width * (0.4 + i / 40)));
  }
  const first = (n, at) => { for (let i = 0; i < n; i++) if (at(i)) return i; return n; };
  const left = Math.min(...rows.map((y) => first(im.width, (x) => rgb(im, x, y) !== bar)));
  const right = im.width - 1 - Math.min(...rows.map((y) => first(im.width, (x) => rgb(im, im.width - 1 - x, y) !== bar)));
  const top = Math.min(...cols.map((x) => first(im.height, (y) => rgb(im, x, y) !== bar)));
  const bottom = im.height - 1 - Math.min(...cols.map((x) => first(im.height, (y) => rgb(im, x, im.height - 1 - y) !== bar)));
  return { top, left, width: right - left + 1, height: bottom - top + 1 };
}

// ------------------------------------------------------------------------------------------
const profile = mkdtempSync(join(tmpdir(), 'hf-browser-'));
const downloads = mkdtempSync(join(tmpdir(), 'hf-downloads-'));
const { server, url } = await serve(!isolation);
const origin = new URL(url).origin;
let browser;
try {
  browser = await launch(profile);
  let page = await open(browser, url);
  check(await until(page, 'expect-scene Main'), 'the menu is the first scene');
  const isolated = await page.evaluate(() => window.crossOriginIsolated);
  check(isolated === isolation, `served ${isolated ? 'with' : 'without'} cross-origin isolation`);
  await run(page, 'frames 30');
  check(colourCount(await pixels(page, await page.screenshot({ type: 'png' }))) > 50, 'the menu is drawn (not one flat colour)');
  check(await page.evaluate(() => !!(Module.SDL2 && Module.SDL2.audioContext &&
    Module.SDL2.audioContext.state === 'running')), 'the sound context runs');

  check(await clickButton(page, 'Canvas/Start'), 'Start can be pressed');
  check(await until(page, 'expect-scene Game'), 'a click on Start reaches the factory');
  await until(page, 'where Canvas/PopupHowtoPlay/Close');
  check(await clickButton(page, 'Canvas/PopupHowtoPlay/Close', 'touch'), 'the how-to-play panel shows its Close');
  await until(page, 'where Canvas/PopupHowtoPlay/Close', 5000, 'failed');
  const closed = await run(page, 'where Canvas/PopupHowtoPlay/Close');
  check(closed.message.includes('hidden'), `a tap closes the how-to-play panel (${closed.message || 'still shown'})`);
  const missed = await clicks(page, ['Canvas/Bar/BarResearch', 'Canvas/PopupResearch/ButtonResearch/BeeResearch',
    'Canvas/PopupBeeResearch/Card2/BeeResearchPage2/Research']);
  check(!missed && await until(page, 'expect GameController.Research == 1', 5000),
    `a research bought by clicks${missed ? ': no ' + missed : ''}`);
  const missedBack = await clicks(page, ['Canvas/PopupResearch/Close', 'Canvas/Bar/BarMenu', 'Canvas/PopupMainMenu/BackToMain']);
  // The research bought runs: the way back asks first.
  const missedLeave = missedBack || await clicks(page, ['Canvas/PopupLeave/Leave']);
  check(!missedLeave && await until(page, 'expect-scene Main'),
    `back to the menu by clicks${missedLeave ? ': no ' + missedLeave : ''}`);
  check(await clickButton(page, 'Canvas/Start') && await until(page, 'expect-scene Game'), 'and into the factory again');

  // ---- Every save kept: each way a page goes, at a random moment ---------------------------
  // A committed save: a key of the store written and committed in a frame. The factory's own
  // money is saved by the game when the page goes (as on losing focus).
  let mark = 1000;
  const commitMark = async (p) => {
    mark += 1 + Math.floor(Math.random() * 1000);
    await run(p, `set-pref BrowserTestMark int ${mark}`);
    await run(p, 'frames 1');
    return mark;
  };
  const backInFactory = async (p) => {
    await run(p, 'scene Game');
    return until(p, 'expect-scene Game');
  };
  const ways = {
    'a reload': async () => { await page.reload({ waitUntil: 'load' }); await ready(page); },
    'a navigation away and back': async () => {
      await page.goto(`${origin}/no-such-page`, { waitUntil: 'load' }).catch(() => {});
      await page.goto(`${url}?debug`, { waitUntil: 'load' });
      await ready(page);
    },
    'a closed tab': async () => { await page.close(); page = await open(browser, url); },
    'a restarted browser': async () => {
      await browser.close();
      browser = await launch(profile);
      page = await open(browser, url);
    },
  };
  allowed.push(/404 for .*no-such-page/, /^Failed to load resource: the server responded with a status of 404/);
  for (const round of [1, 2]) {
    for (const [way, act] of Object.entries(ways)) {
      const committed = await commitMark(page);
      const money = 5000 + Math.floor(Math.random() * 90000);
      // A closed browser may give the page no last word: its saves count from a second back.
      const browserGoes = way === 'a restarted browser';
      if (!browserGoes) await run(page, `set GameController.Money ${money}`);
      await sleep(browserGoes ? randomMs(1100, 2000) : randomMs(0, 1500));
      await act();
      check(await until(page, `expect-pref BrowserTestMark == ${committed}`, 5000),
        `round ${round}: a committed save survives ${way}`);
      if (!browserGoes) {
        await backInFactory(page);
        check(await until(page, `expect GameController.Money == ${money}`, 5000),
          `round ${round}: the factory's money survives ${way}`);
      } else {
        await backInFactory(page);
      }
    }
  }

  // ---- One game per browser profile --------------------------------------------------------
  {
    const second = watch(await browser.newPage());
    await second.goto(`${url}?debug`, { waitUntil: 'load' });
    const told = await second.waitForSelector('#elsewhere:not([hidden])', { timeout: 10000 }).then(() => true, () => false);
    check(told, 'a second tab says the game is open in another tab');
    check(await page.evaluate(() => !!window.hfConsole && window.hfConsole('frames 1').status === 'ok'),
      'the first tab plays on meanwhile');
    const last = await commitMark(page);
    if (told) await second.click('#take-over');
    const took = await ready(second, 20000).then(() => true, () => false);
    check(took, 'the second tab takes the game over on request');
    check(await page.waitForSelector('#moved:not([hidden])', { timeout: 10000 }).then(() => true, () => false),
      'the first tab says the game moved');
    check(took && await until(second, `expect-pref BrowserTestMark == ${last}`, 5000),
      'the second tab has the first one\'s last save');
    const after = await commitMark(second);
    await run(page, 'set-pref BrowserTestMark int 1').catch(() => {});
    await run(page, 'frames 1').catch(() => {});
    await sleep(1500);
    await page.close();
    page = second;
    await browser.close();
    browser = await launch(profile);
    page = await open(browser, url);
    check(await until(page, `expect-pref BrowserTestMark == ${after}`, 5000),
      'after a restart the second tab\'s save stands; the first wrote nothing more');
  }

  // ---- Export as a download, import from the file picker -----------------------------------
  {
    const cdp = await browser.target().createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads, eventsEnabled: true });
    await backInFactory(page);
    await run(page, 'set GameController.Money 7777');
    const openMenu = () => clicks(page, ['Canvas/Bar/BarMenu']);
    check(!(await openMenu()) && !(await clicks(page, ['Canvas/PopupMainMenu/ExportProgress'])), 'Export can be pressed');
    let file = '';
    for (let i = 0; i < 50 && !file; i++) {
      await sleep(100);
      file = readdirSync(downloads).find((f) => f.endsWith('.json')) ?? '';
    }
    let doc = null;
    try { doc = JSON.parse(readFileSync(join(downloads, file), 'utf8')); } catch { doc = null; }
    check(doc && doc.format === 'honey-factory progress' && doc.keys.Money === 7777,
      `Export downloads the progress (${file || 'no file'})`);
    await run(page, 'set GameController.Money 1234');
    await run(page, 'frames 1');
    const pick = async (path) => {
      const [chooser] = await Promise.all([page.waitForFileChooser({ timeout: 5000 }),
        clicks(page, ['Canvas/PopupMainMenu/ImportProgress', 'Canvas/PopupImport/Import'])]);
      await chooser.accept([path]);
    };
    const bad = join(downloads, 'not-progress.json');
    writeFileSync(bad, '{"format": "something else"}');
    // The desktop's word on the same file (its --import), when the desktop build is there.
    const desktop = join(here, '../../build/dev/app/honey-factory');
    let desktopSays = '';
    if (existsSync(desktop)) {
      const folder = mkdtempSync(join(tmpdir(), 'hf-desktop-'));
      try {
        execFileSync(desktop, ['--import', bad, '--data-dir', folder], { encoding: 'utf8', stdio: 'pipe' });
      } catch (e) {
        desktopSays = String(e.stderr).trim().replace(/^honey-factory: /, '').split(bad).join('/hf/data/progress-export.json');
      }
      rmSync(folder, { recursive: true, force: true });
    }
    await run(page, 'clear-log');
    const badPick = await pick(bad).then(() => true, () => false);
    await run(page, 'frames 5');
    const sameWord = desktopSays ? await until(page, `expect-log "${desktopSays}"`, 5000) : true;
    check(badPick && sameWord && (await run(page, 'expect GameController.Money == 1234')).status === 'ok',
      `a bad file picked to import changes nothing${desktopSays ? ' and says what the desktop says: ' + desktopSays : ''}`);
    if (file) {
      const goodPick = await pick(join(downloads, file)).then(() => true, () => false);
      check(goodPick && await until(page, 'expect-scene Game', 5000) &&
            await until(page, 'expect GameController.Money == 7777', 5000),
      'Import takes the exported file from the file picker');
    }
  }

  // ---- The picture in five window shapes ---------------------------------------------------
  const shapes = [
    { label: 'desktop-landscape', width: 1280, height: 800, deviceScaleFactor: 1 },
    { label: 'square', width: 800, height: 800, deviceScaleFactor: 1.5 },
    { label: 'phone-portrait', width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
    { label: 'phone-landscape', width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true },
    { label: 'tall', width: 400, height: 1200, deviceScaleFactor: 2 },
  ];
  const fits = async (p, shape, when) => {
    await run(p, 'frames 3');
    await sleep(100);
    const canvas = await p.evaluate(() => {
      const c = document.getElementById('canvas');
      return { width: c.width, height: c.height, css: c.clientWidth, cssH: c.clientHeight, ratio: devicePixelRatio };
    });
    const sharp = canvas.css === shape.width && canvas.cssH === shape.height &&
      Math.abs(canvas.width - shape.width * shape.deviceScaleFactor) <= 1 &&
      Math.abs(canvas.height - shape.height * shape.deviceScaleFactor) <= 1;
    const png = await p.screenshot({ type: 'png' });
    if (shots && when === 'at load') writeFileSync(join(shots, `${shape.label}.png`), png);
    const im = await pixels(p, png);
    const seen = measurePicture(im);
    const want = await pictureBox(p);
    const s = shape.deviceScaleFactor;
    const near = (a, b) => Math.abs(a - b) <= 2 * s + 1;
    const placed = near(seen.left, want.left * s) && near(seen.top, want.top * s) &&
      near(seen.width, want.width * s) && near(seen.height, want.height * s);
    return check(sharp && placed, `${shape.label} ${shape.width}x${shape.height} at ${s}x ${when}: ` +
      `canvas ${canvas.width}x${canvas.height}, picture ${seen.width}x${seen.height} at ${seen.left},${seen.top} ` +
      `(fitted: ${Math.round(want.width * s)}x${Math.round(want.height * s)} at ${Math.round(want.left * s)},${Math.round(want.top * s)})`);
  };
  await page.close();
  for (const shape of shapes) {
    page = await open(browser, url, shape);
    await run(page, 'scene Main');
    await until(page, 'expect-scene Main');
    await fits(page, shape, 'at load');
    await page.close();
  }
  // A resize keeps the page: puppeteer reloads it when the emulated kind of device changes.
  const resized = shapes.map((shape) => ({ ...shape, isMobile: false, hasTouch: false, isLandscape: false }));
  page = await open(browser, url, resized[0]);
  for (const shape of resized.slice(1)) {
    await page.setViewport(shape);
    await fits(page, shape, 'after a resize');
  }
  {
    const shape = shapes[0];
    await page.setViewport(shape);
    const button = await page.$('#fullscreen:not([hidden])');
    check(!!button, 'the page has a full-screen button');
    if (button) {
      await button.click();
      const full = await page.waitForFunction(() => !!document.fullscreenElement, { timeout: 5000 }).then(() => true, () => false);
      check(full, 'the button puts the page in full screen');
      await fits(page, shape, 'in full screen');
      await page.click('#fullscreen');
      const back = await page.waitForFunction(() => !document.fullscreenElement, { timeout: 5000 }).then(() => true, () => false);
      check(back, 'and takes it out again');
      await fits(page, shape, 'after full screen');
    }
  }

  // ---- Installable, and a reload without network -------------------------------------------
  {
    await page.close();
    const phone = shapes[2];
    page = watch(await browser.newPage());
    await page.emulate({ viewport: phone, userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 ' +
      '(KHTML, like Gecko) Chrome/120.0.0.0 Mobile Safari/537.36' });
    await page.goto(`${url}?debug`, { waitUntil: 'load' });
    await ready(page);
    const controlled = await page.evaluate(() => navigator.serviceWorker.ready.then(() => true, () => false));
    check(controlled, 'the service worker is installed');
    const cdp = await page.createCDPSession();
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    check(installabilityErrors.length === 0, `Chromium finds the page installable on a phone${installabilityErrors.length ?
      ': ' + installabilityErrors.map((e) => e.errorId).join(', ') : ''}`);
    const manifest = await cdp.send('Page.getAppManifest');
    check(manifest.errors.length === 0 && /"theme_color"/.test(manifest.data ?? ''), 'the manifest has no errors and a theme colour');
    await sleep(500);
    const installButton = await page.$eval('#install', (b) => !b.hidden).catch(() => false);
    console.log(`${name}: install button ${installButton ? 'shown (the browser offered to install)' : 'not shown (no install prompt offered)'}`);
    if (shots) writeFileSync(join(shots, 'install.png'), await page.screenshot({ type: 'png' }));
    // Offline: the reload comes from the service worker's cache.
    await page.setOfflineMode(true);
    allowed.push(/ERR_INTERNET_DISCONNECTED/);
    await page.reload({ waitUntil: 'load' });
    check(await ready(page, 30000).then(() => true, () => false), 'a reload without network starts the game');
    await page.setOfflineMode(false);
  }

  // ---- What the player hears when nothing can be saved -------------------------------------
  {
    await page.close();
    // Storage blocked by the browser's settings: IndexedDB and localStorage refuse the page.
    const context = await browser.createBrowserContext();
    const blocked = watch(await context.newPage());
    await blocked.evaluateOnNewDocument(() => {
      const refuse = () => { throw new DOMException('The user denied permission to access the database.', 'SecurityError'); };
      Object.defineProperty(window, 'indexedDB', { get: refuse });
      Object.defineProperty(window, 'localStorage', { get: refuse });
    });
    allowed.push(/denied permission|no database|journal/);
    await blocked.goto(`${url}?debug`, { waitUntil: 'load' });
    const started = await ready(blocked).then(() => true, () => false);
    check(started, 'with storage blocked the game still starts');
    const strip = started ? (await run(blocked, 'frames 1')).notices : '';
    check(/^Progress cannot be saved: /m.test(strip ?? ''), `and the red strip says so (${strip || 'none'})`);
    await run(blocked, 'scene Main');
    await until(blocked, 'expect-scene Main');
    await clickButton(blocked, 'Canvas/Quit');
    const said = await blocked.waitForSelector('#closed[data-done]', { timeout: 10000 })
      .then(() => blocked.$eval('#closed-text', (e) => e.textContent), () => '');
    check(/could not be saved/.test(said), `Quit says the progress could not be saved (${said})`);
    await context.close();

    // A write the browser refuses: no room left for the page (in a context of its own, with
    // nothing stored yet, so that every write needs more room).
    const roomless = await browser.createBrowserContext();
    page = await open(roomless, url);
    const cdp = await page.createCDPSession();
    const quota = await cdp.send('Storage.overrideQuotaForOrigin', { origin, quotaSize: 1 }).then(() => true, () => false);
    if (quota) {
      allowed.push(/could not be written|QuotaExceeded/);
      const refused = await (async () => {
        // The store grows at each try: a write that takes no more room than the one before may
        // be let through.
        let bulk = 0;
        for (let i = 0; i < 100; i++) {
          if (i % 10 === 0) {
            for (let k = 0; k < 100; k++) await run(page, `set-pref BrowserTestBulk${bulk++} int ${k}`);
            await commitMark(page);
          }
          const n = (await run(page, 'frames 1')).notices ?? '';
          if (/^Progress could not be saved/m.test(n)) return n;
          await sleep(100);
        }
        return '';
      })();
      check(!!refused, `a refused write shows the red strip (${refused ||
        'none: ' + JSON.stringify(await page.evaluate(() => Module.hfStoreState()))})`);
      await cdp.send('Storage.overrideQuotaForOrigin', { origin });
      await commitMark(page);
      const cleared = await (async () => {
        for (let i = 0; i < 60; i++) {
          if (!/could not be saved/.test((await run(page, 'frames 1')).notices ?? '')) return true;
          await sleep(100);
        }
        return false;
      })();
      check(cleared, 'and it goes once writes work again');
    } else {
      console.log(`${name}: this Chromium cannot lower a quota; the refused write is not tried`);
    }
    await roomless.close();
    page = await open(browser, url);

    // Pages that cannot start say why.
    const asFile = watch(await browser.newPage());
    allowed.push(/file:|Not allowed to load local resource|CORS|ERR_FILE|Failed to load/);
    await asFile.goto(`file://${resolve(dir)}/honey-factory.html`, { waitUntil: 'load' });
    const fileText = await asFile.waitForSelector('#stopped:not([hidden])', { timeout: 5000 })
      .then(() => asFile.$eval('#stopped-text', (e) => e.textContent), () => '');
    check(/web server/.test(fileText), 'opened as a file, the page says to serve it over http');
    await asFile.close();
    if (isolation) {
      const plain = await serve(true);
      const noHeaders = watch(await browser.newPage());
      await noHeaders.goto(`${plain.url}`, { waitUntil: 'load' });
      const text = await noHeaders.waitForSelector('#stopped:not([hidden])', { timeout: 5000 })
        .then(() => noHeaders.$eval('#stopped-text', (e) => e.textContent), () => '');
      check(/Cross-Origin-Embedder-Policy/.test(text) && /without threads/.test(text),
        'the build with threads on a host without the isolation headers says what to do');
      await noHeaders.close();
      plain.server.kill();
    }
  }

  // ---- No console for players; Quit ----------------------------------------------------------
  {
    const player = watch(await browser.newPage());
    await page.close();
    await player.goto(url, { waitUntil: 'load' });
    await player.waitForFunction(() => window.Module && Module.gameStarted, { timeout: 60000 });
    check(await player.evaluate(() => typeof window.hfConsole === 'undefined' &&
      JSON.parse(Module.ccall('hf_console', 'string', ['string'], ['get GameController.Money'])).status === 'error'),
    'without ?debug the page has no console');
    await player.close();
    page = await open(browser, url);
  }
  if (args.includes('--measure')) {
    await backInFactory(page);
    const fps = await page.evaluate(() => new Promise((done) => {
      let n = 0; const start = performance.now();
      const tick = () => { n++; if (performance.now() - start < 5000) requestAnimationFrame(tick); else done(n / 5); };
      requestAnimationFrame(tick);
    }));
    console.log(`${name}: ${fps.toFixed(1)} animation frames a second in the factory`);
  }
  await run(page, 'scene Main');
  await until(page, 'expect-scene Main');
  check(await clickButton(page, 'Canvas/Quit') &&
        await page.waitForSelector('#closed[data-done]', { timeout: 10000 }).then(() => true, () => false) &&
        /Your factory is saved: you can close this tab/.test(await page.$eval('#closed-text', (e) => e.textContent)),
  'Quit says the factory is saved and the tab can be closed');

  await browser.close();
  check(errors.length === 0, `no console error${errors.length ? ': ' + errors.join(' | ') : ''}`);
} finally {
  await browser?.close().catch(() => {});
  server.kill();
  rmSync(profile, { recursive: true, force: true });
  rmSync(downloads, { recursive: true, force: true });
}
process.exit(failures ? 1 : 0);
