// What a player downloads to play: the bytes the server sends for a first visit (a new browser
// profile) and for a repeat visit (the same profile, the browser restarted), counted on the
// wire by a proxy in front of the server, so the game's worker threads count too.
//   node tests/web/download-size.mjs DIR [--serve FILE] [--no-isolation]
// --serve names the server script (web/serve.mjs by default), to measure another version.
import { spawn, execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { createServer, connect } from 'node:net';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const here = dirname(fileURLToPath(import.meta.url));
const args = process.argv.slice(2);
const option = (n, d) => { const i = args.indexOf(n); return i >= 0 ? args[i + 1] : d; };
const dir = args[0];
const serveScript = option('--serve', join(here, '../../web/serve.mjs'));
const plain = args.includes('--no-isolation') ? ['--no-isolation'] : [];
if (!dir || !existsSync(join(dir, 'honey-factory.html'))) {
  console.error('usage: node tests/web/download-size.mjs DIR [--serve FILE] [--no-isolation]');
  process.exit(2);
}

const server = spawn(process.execPath, [serveScript, dir, '--port', '0', ...plain], { stdio: ['ignore', 'pipe', 'inherit'] });
const upstream = await new Promise((ok) => server.stdout.on('data', (t) => {
  const m = String(t).match(/http:\/\/[^:]+:(\d+)/);
  if (m) ok(Number(m[1]));
}));
let bytes = 0, requests = 0;
const proxy = createServer((client) => {
  const up = connect(upstream, '127.0.0.1');
  client.on('data', (d) => { requests += (String(d).match(/^(GET|HEAD) /gm) ?? []).length; up.write(d); });
  up.on('data', (d) => { bytes += d.length; client.write(d); });
  client.on('close', () => up.destroy());
  up.on('close', () => client.destroy());
  client.on('error', () => up.destroy());
  up.on('error', () => client.destroy());
});
await new Promise((ok) => proxy.listen(0, '127.0.0.1', ok));
const url = `http://127.0.0.1:${proxy.address().port}/honey-factory.html`;

const chromium = process.env.CHROMIUM ?? (existsSync('/usr/lib/chromium/chromium') ? '/usr/lib/chromium/chromium'
  : execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim());
const flags = ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--disable-quic'];
if (process.getuid?.() === 0) flags.push('--no-sandbox');
const profile = mkdtempSync(join(tmpdir(), 'hf-size-'));

async function visit(label) {
  bytes = 0;
  requests = 0;
  const browser = await puppeteer.launch({ executablePath: chromium, headless: true, userDataDir: profile, args: flags });
  const page = await browser.newPage();
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => window.Module && Module.calledRun, { timeout: 60000 });
  await new Promise((ok) => setTimeout(ok, 3000));  // the threads start, the service worker installs
  await browser.close();
  console.log(`${label}: ${(bytes / 1e6).toFixed(2)} MB (${bytes} bytes) in ${requests} requests`);
}
try {
  await visit('first visit');
  await visit('repeat visit');
} finally {
  server.kill();
  proxy.close();
  rmSync(profile, { recursive: true, force: true });
}
process.exit(0);
