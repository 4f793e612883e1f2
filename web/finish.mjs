// Finishes a linked browser build for hosting, run after each link (web/Web.cmake):
//   node web/finish.mjs DIR
// - the build's files (.js, .wasm, .data, .worker.js) take names with their content's hash, so
//   a host can let browsers keep them for a year and a new build is never mixed with an old one;
//   the page finds them through the table written into it;
// - the web app's manifest, its icons (rsvg-convert from the desktop's icon) and the service
//   worker that keeps the build for playing offline;
// - a gzip and a brotli copy beside every file that compresses, for web/serve.mjs (or any host
//   that serves pre-compressed files) to send in their place.
import { createHash } from 'node:crypto';
import { execFileSync } from 'node:child_process';
import { existsSync, readFileSync, readdirSync, renameSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const dir = process.argv[2];
const svg = process.argv[3];
if (!dir || !svg || !existsSync(join(dir, 'honey-factory.html'))) {
  console.error('usage: node web/finish.mjs DIR ICON.svg (DIR holds the linked honey-factory.html)');
  process.exit(2);
}
const path = (name) => join(dir, name);
const hashed = /^honey-factory\.[0-9a-f]{12}\.(js|wasm|data|worker\.js)(\.gz|\.br)?$/;

// What the link wrote: the page's files by their plain names. An earlier build's hashed copies go.
const parts = ['honey-factory.js', 'honey-factory.wasm', 'honey-factory.data', 'honey-factory.worker.js']
  .filter((name) => existsSync(path(name)));
for (const name of readdirSync(dir)) if (hashed.test(name)) rmSync(path(name));

const files = {}, sizes = {};
for (const name of parts) {
  const bytes = readFileSync(path(name));
  const hash = createHash('sha256').update(bytes).digest('hex').slice(0, 12);
  const target = name.replace(/^honey-factory\./, `honey-factory.${hash}.`);
  renameSync(path(name), path(target));
  files[name] = target;
  if (name !== 'honey-factory.worker.js') sizes[name] = bytes.length;
}
const threads = 'honey-factory.worker.js' in files;

// The icons of the installed app and of the page, drawn from the desktop's SVG.
for (const size of [192, 512]) {
  try {
    execFileSync('rsvg-convert', ['-w', String(size), '-h', String(size), '-o', path(`icon-${size}.png`), svg]);
  } catch (e) {
    console.error(`finish.mjs: rsvg-convert could not draw the icons (${e.message}): scripts/deps.sh --with-web installs it`);
    process.exit(1);
  }
}
writeFileSync(path('honey-factory.svg'), readFileSync(svg));
// favicon.ico, for what asks for it by that name: one 48-pixel PNG in an ICO directory.
{
  const png = execFileSync('rsvg-convert', ['-w', '48', '-h', '48', svg]);
  const head = Buffer.alloc(22);
  head.writeUInt16LE(1, 2);  // an icon
  head.writeUInt16LE(1, 4);  // one image
  head.writeUInt8(48, 6);
  head.writeUInt8(48, 7);
  head.writeUInt16LE(1, 10);  // colour planes
  head.writeUInt16LE(32, 12);  // bits per pixel
  head.writeUInt32LE(png.length, 14);
  head.writeUInt32LE(22, 18);
  writeFileSync(path('favicon.ico'), Buffer.concat([head, png]));
}

const manifest = {
  name: 'Honey Factory',
  short_name: 'Honey Factory',
  description: 'Run a honey factory: bees, hives, research and honey to sell.',
  id: './honey-factory.html',
  start_url: './honey-factory.html',
  scope: './',
  display: 'standalone',
  orientation: 'any',
  background_color: '#2b1d0e',
  theme_color: '#2b1d0e',
  icons: [
    { src: 'icon-192.png', sizes: '192x192', type: 'image/png', purpose: 'any' },
    { src: 'icon-512.png', sizes: '512x512', type: 'image/png', purpose: 'any' },
    { src: 'honey-factory.svg', sizes: 'any', type: 'image/svg+xml', purpose: 'any' },
  ],
};
writeFileSync(path('honey-factory.webmanifest'), JSON.stringify(manifest, null, 2) + '\n');

// The service worker: the page and what it loads, cached at install. The page itself is asked
// of the network first (a new build shows at once), the hashed files come from the cache.
const cached = ['./honey-factory.html', ...Object.values(files), 'honey-factory.svg', 'icon-192.png',
  'icon-512.png', 'favicon.ico', 'honey-factory.webmanifest'];
const version = createHash('sha256').update(JSON.stringify(cached)).digest('hex').slice(0, 12);
writeFileSync(path('sw.js'), `// Keeps Honey Factory's build for reloads without a network (made by web/finish.mjs).
const CACHE = 'honey-factory-${version}';
const FILES = ${JSON.stringify(cached)};
self.addEventListener('install', (e) => {
  e.waitUntil(caches.open(CACHE).then((c) => c.addAll(FILES)).then(() => self.skipWaiting()));
});
self.addEventListener('activate', (e) => {
  e.waitUntil(caches.keys().then((keys) => Promise.all(keys.filter((k) => k.startsWith('honey-factory-') && k !== CACHE)
    .map((k) => caches.delete(k)))).then(() => self.clients.claim()));
});
self.addEventListener('fetch', (e) => {
  const url = new URL(e.request.url);
  if (e.request.method !== 'GET' || url.origin !== location.origin) return;
  const hashed = /\\.[0-9a-f]{12}\\./.test(url.pathname);
  if (hashed) {
    e.respondWith(caches.match(e.request).then((hit) => hit || fetch(e.request)));
    return;
  }
  // Everything else: the network first, the cached copy when there is none.
  e.respondWith(fetch(e.request).then((r) => {
    if (r.ok && FILES.some((f) => url.pathname.endsWith(f.replace('./', '/')))) {
      const copy = r.clone();
      caches.open(CACHE).then((c) => c.put(e.request, copy));
    }
    return r;
  }).catch(() => caches.match(e.request, { ignoreSearch: true }).then((hit) => hit ||
    (e.request.mode === 'navigate' ? caches.match('./honey-factory.html') : undefined)).then((hit) => hit ||
    Response.error())));
});
`);

// The page, with the table of its files.
const build = { threads, files, sizes, worker: 'sw.js' };
let html = readFileSync(path('honey-factory.html'), 'utf8');
html = html.replace('<!-- hf-build -->', `<script>window.hfBuild = ${JSON.stringify(build)};</script>`);
html = html.replace(/src="honey-factory\.js"/, `src="${files['honey-factory.js']}"`);
writeFileSync(path('honey-factory.html'), html);

// Pre-compressed copies: gzip for every browser, brotli (smaller) for those that take it.
const compressible = /\.(html|js|wasm|data|svg|webmanifest|json)$/;
for (const name of readdirSync(dir)) {
  if (!compressible.test(name) || !statSync(path(name)).isFile()) continue;
  const bytes = readFileSync(path(name));
  writeFileSync(path(`${name}.gz`), gzipSync(bytes, { level: 9 }));
  writeFileSync(path(`${name}.br`), brotliCompressSync(bytes, {
    params: {
      [constants.BROTLI_PARAM_QUALITY]: bytes.length > 1 << 20 ? 9 : 11,
      [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
    },
  }));
}
const total = Object.values(sizes).reduce((a, b) => a + b, 0);
console.log(`finish.mjs: ${dir}: ${(total / 1e6).toFixed(2)} MB in ${Object.keys(files).length} hashed files`);
