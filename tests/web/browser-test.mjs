// The game in a real browser: headless Chromium from the machine, driven by puppeteer-core.
//   node tests/web/browser-test.mjs DIR [--name NAME] [--no-isolation] [--screenshot FILE]
//                                       [--factory-screenshot FILE] [--measure]
// DIR holds a built page (build/web/app or build/web-nothreads/app). It is served by
// web/serve.mjs on a free port (--no-isolation: without the headers threads need, as a plain
// host serves it); the browser is found on PATH (chromium) or in $CHROMIUM.
// Checks: the page loads with no console error or failed request, the menu is drawn, the
// sound context runs, a click on Start reaches the factory, a tap closes the how-to-play
// panel, clicks buy a research and go back to the menu, money set through the page's console
// survives a reload and a restart of the browser, and Quit says the tab can be closed.
import { spawn, execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import puppeteer from 'puppeteer-core';

const here = dirname(fileURLToPath(import.meta.url));
const args = process.argv.slice(2);
const option = (name) => { const i = args.indexOf(name); return i >= 0 ? args[i + 1] : undefined; };
const dir = args[0];
const name = option('--name') ?? dir;
if (!dir || !existsSync(join(dir, 'honey-factory.html'))) {
  console.error(`browser-test: no honey-factory.html in '${dir}': build it with scripts/web.sh --build-only`);
  process.exit(2);
}

let failures = 0;
const check = (held, what) => {
  console.log(`${held ? 'ok  ' : 'FAIL'} ${name}: ${what}`);
  if (!held) failures++;
};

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

function serve() {
  return new Promise((resolve, reject) => {
    const plain = args.includes('--no-isolation') ? ['--no-isolation'] : [];
    const server = spawn(process.execPath, [join(here, '../../web/serve.mjs'), dir, '--port', '0', ...plain],
      { stdio: ['ignore', 'pipe', 'inherit'] });
    server.stdout.setEncoding('utf8');
    server.stdout.on('data', (text) => {
      const m = text.match(/(http:\/\/\S+)/);
      if (m) resolve({ server, url: m[1] });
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

// A page of the game, its console errors collected.
async function open(browser, url, errors) {
  const page = await browser.newPage();
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('response', (r) => { if (r.status() >= 400) errors.push(`${r.status()} for ${r.url()}`); });
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => window.hfConsole && window.hfConsole('frames 1').status === 'ok', { timeout: 60000 });
  return page;
}

const run = (page, line) => page.evaluate((l) => window.hfConsole(l), line);

// Waits until a console line holds (or, with want 'failed', until it fails): input reaches the
// game in the page's own frames, which go on meanwhile.
async function until(page, line, timeout = 20000, want = 'ok') {
  const end = Date.now() + timeout;
  for (;;) {
    const r = await run(page, line);
    if (r.status === want) return true;
    if (Date.now() > end) return false;
    await new Promise((ok) => setTimeout(ok, 100));
  }
}

// A real click where the game draws the button at PATH: its logical point, fitted into the
// canvas as the game fits its picture (720x1280, bars where the shapes differ).
async function clickButton(page, path, how = 'mouse') {
  const r = await run(page, `where ${path}`);
  if (r.status !== 'ok') return false;
  const [x, y] = r.output.trim().split(/\s+/).map(Number);
  const box = await page.evaluate(() => {
    const b = document.getElementById('canvas').getBoundingClientRect();
    return { left: b.left, top: b.top, width: b.width, height: b.height };
  });
  const scale = Math.min(box.width / 720, box.height / 1280);
  const px = box.left + (box.width - 720 * scale) / 2 + x * scale;
  const py = box.top + (box.height - 1280 * scale) / 2 + y * scale;
  if (how === 'touch') await page.touchscreen.tap(px, py);
  else await page.mouse.click(px, py);
  return true;
}

// Distinct colours in a screenshot, counted by the browser's own PNG decoder.
async function colours(page, png) {
  return page.evaluate(async (b64) => {
    const img = new Image();
    img.src = `data:image/png;base64,${b64}`;
    await img.decode();
    const c = new OffscreenCanvas(img.width, img.height);
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const d = g.getImageData(0, 0, img.width, img.height).data;
    const seen = new Set();
    for (let i = 0; i < d.length; i += 4 * 7) seen.add((d[i] << 16) | (d[i + 1] << 8) | d[i + 2]);
    return seen.size;
  }, Buffer.from(png).toString('base64'));
}

async function pageHidden(page) {
  const before = await page.evaluate(() => Module.hfSyncs);
  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await page.waitForFunction((b) => Module.hfSyncs > b, { timeout: 10000 }, before);
}

const profile = mkdtempSync(join(tmpdir(), 'hf-browser-'));
const { server, url } = await serve();
try {
  const errors = [];
  let browser = await launch(profile);
  let page = await open(browser, url, errors);
  check(await until(page, 'expect-scene Main'), 'the menu is the first scene');
  const isolated = await page.evaluate(() => window.crossOriginIsolated);
  check(isolated === !args.includes('--no-isolation'), `served ${isolated ? 'with' : 'without'} cross-origin isolation`);
  await run(page, 'frames 30');
  const menuShot = await page.screenshot({ type: 'png' });
  const shotFile = option('--screenshot');
  if (shotFile) writeFileSync(shotFile, menuShot);
  check((await colours(page, menuShot)) > 50, 'the menu is drawn (not one flat colour)');
  check(await page.evaluate(() => !!(Module.SDL2 && Module.SDL2.audioContext &&
    Module.SDL2.audioContext.state === 'running')), 'the sound context runs');

  check(await clickButton(page, 'Canvas/Start'), 'Start can be pressed');
  check(await until(page, 'expect-scene Game'), 'a click on Start reaches the factory');
  await until(page, 'where Canvas/PopupHowtoPlay/Close');
  check(await clickButton(page, 'Canvas/PopupHowtoPlay/Close', 'touch'), 'the how-to-play panel shows its Close');
  await until(page, 'where Canvas/PopupHowtoPlay/Close', 5000, 'failed');
  const closed = await run(page, 'where Canvas/PopupHowtoPlay/Close');
  check(closed.message.includes('hidden'), `a tap closes the how-to-play panel (${closed.message || 'still shown'})`);

  // A player's way through research and back to the menu, by clicks alone.
  const clicks = async (paths) => {
    for (const path of paths) {
      if (!(await until(page, `where ${path}`, 5000)) || !(await clickButton(page, path))) return path;
    }
    return '';
  };
  const missed = await clicks(['Canvas/Bar/BarResearch', 'Canvas/PopupResearch/ButtonResearch/BeeResearch',
    'Canvas/PopupBeeResearch/Card2/BeeResearchPage2/Research']);
  check(!missed && await until(page, 'expect GameController.Research == 1', 5000),
    `a research bought by clicks${missed ? ': no ' + missed : ''}`);
  const missedBack = await clicks(['Canvas/PopupResearch/Close', 'Canvas/Bar/BarMenu', 'Canvas/PopupMainMenu/BackToMain']);
  check(!missedBack && await until(page, 'expect-scene Main'), `back to the menu by clicks${missedBack ? ': no ' + missedBack : ''}`);
  check(await clickButton(page, 'Canvas/Start') && await until(page, 'expect-scene Game'), 'and into the factory again');
  const factoryShot = option('--factory-screenshot');
  if (factoryShot) {
    await run(page, 'frames 60');
    writeFileSync(factoryShot, await page.screenshot({ type: 'png' }));
  }

  check((await run(page, 'set GameController.Money 4242')).status === 'ok', 'money set through the console');
  await pageHidden(page);
  await page.reload({ waitUntil: 'load' });
  await page.waitForFunction(() => window.hfConsole && window.hfConsole('frames 1').status === 'ok', { timeout: 60000 });
  await run(page, 'scene Game');
  await until(page, 'expect-scene Game');
  check(await until(page, 'expect GameController.Money == 4242', 5000), 'the money survives a reload');

  await run(page, 'set GameController.Money 5151');
  await pageHidden(page);
  await browser.close();
  browser = await launch(profile);
  page = await open(browser, url, errors);
  await run(page, 'scene Game');
  await until(page, 'expect-scene Game');
  check(await until(page, 'expect GameController.Money == 5151', 5000), 'the money survives a browser restart');

  if (args.includes('--measure')) {
    const fps = await page.evaluate(() => new Promise((done) => {
      let n = 0; const start = performance.now();
      const tick = () => { n++; if (performance.now() - start < 5000) requestAnimationFrame(tick); else done(n / 5); };
      requestAnimationFrame(tick);
    }));
    console.log(`${name}: ${fps.toFixed(1)} animation frames a second in the factory`);
    for (const f of ['honey-factory.wasm', 'honey-factory.data', 'honey-factory.js']) {
      const bytes = readFileSync(join(dir, f));
      console.log(`${name}: ${f} ${(bytes.length / 1e6).toFixed(2)} MB, ${(gzipSync(bytes, { level: 9 }).length / 1e6).toFixed(2)} MB gzipped`);
    }
  }
  // Quit from the menu: the game saves, and the page says the tab can be closed.
  await run(page, 'scene Main');
  await until(page, 'expect-scene Main');
  check(await clickButton(page, 'Canvas/Quit') &&
        await page.waitForFunction(() => !document.getElementById('closed').hidden, { timeout: 10000 })
          .then(() => true, () => false), 'Quit shows that the tab can be closed');

  await browser.close();
  check(errors.length === 0, `no console error${errors.length ? ': ' + errors.join(' | ') : ''}`);
} finally {
  server.kill();
  rmSync(profile, { recursive: true, force: true });
}
process.exit(failures ? 1 : 0);
