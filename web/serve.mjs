// Serves the browser build, with the headers that let the page use threads (cross-origin
// isolation: COOP and COEP), the types the browser insists on, the pre-compressed copies
// web/finish.mjs writes (brotli or gzip, as the browser accepts), validators (ETag,
// Last-Modified) and a year's caching for the files whose names carry their content's hash.
//   node web/serve.mjs DIR [--port 8080] [--host 127.0.0.1] [--no-isolation]
// --no-isolation leaves the isolation headers out, as many hosts do: only the build without
// threads runs there. --host 0.0.0.0 serves the other machines of the network (a phone).
import { createServer } from 'node:http';
import { createReadStream, statSync } from 'node:fs';
import { extname, join, normalize, resolve, sep } from 'node:path';

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
};
const valued = new Set(['--port', '--host']);
const root = resolve(args.find((a, i) => !a.startsWith('--') && !valued.has(args[i - 1])) ?? '.');
const isolate = !args.includes('--no-isolation');
const port = Number(option('--port', '8080'));
const host = option('--host', '127.0.0.1');
if (!Number.isInteger(port) || port < 0 || port > 65535) {
  console.error(`serve.mjs: --port takes a port number, not '${option('--port')}'`);
  process.exit(2);
}

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png',
  '.svg': 'image/svg+xml', '.json': 'application/json', '.ico': 'image/x-icon',
  '.webmanifest': 'application/manifest+json',
};
// honey-factory.<hash>.wasm and the like never change under their name.
const immutable = /\.[0-9a-f]{12}\.[a-z.]+$/;

function statFile(file) {
  try {
    const s = statSync(file);
    return s.isFile() ? s : null;
  } catch {
    return null;
  }
}

// The file a request names, inside the served folder only.
function fileOf(url) {
  let path;
  try {
    path = decodeURIComponent(new URL(url, 'http://localhost').pathname);
  } catch {
    return null;
  }
  if (path.endsWith('/')) path += 'honey-factory.html';
  const file = normalize(join(root, path));
  if (file !== root && !file.startsWith(root + sep)) return null;
  return statFile(file) ? file : null;
}

// The copy to send: brotli, then gzip, when the browser takes it and the build made it.
function encodingOf(req, file) {
  const accepted = String(req.headers['accept-encoding'] ?? '');
  const takes = (name) => new RegExp(`(^|[\\s,])${name}(;q=(?!0(\\.0*)?\\b)[\\d.]+)?($|[\\s,;])`).test(accepted);
  for (const [name, suffix] of [['br', '.br'], ['gzip', '.gz']]) {
    if (!takes(name)) continue;
    const stat = statFile(file + suffix);
    if (stat) return { name, file: file + suffix, stat };
  }
  return { name: null, file, stat: statFile(file) };
}

const server = createServer((req, res) => {
  const headers = {};
  if (isolate) {
    headers['Cross-Origin-Opener-Policy'] = 'same-origin';
    headers['Cross-Origin-Embedder-Policy'] = 'require-corp';
    headers['Cross-Origin-Resource-Policy'] = 'same-origin';
  }
  if (req.method !== 'GET' && req.method !== 'HEAD') {
    res.writeHead(405, { ...headers, Allow: 'GET, HEAD' }).end();
    return;
  }
  const file = fileOf(req.url);
  if (!file) {
    res.writeHead(404, { ...headers, 'Content-Type': 'text/plain', 'Cache-Control': 'no-cache' }).end('not found\n');
    return;
  }
  const sent = encodingOf(req, file);
  const tag = `"${sent.stat.size.toString(16)}-${Math.floor(sent.stat.mtimeMs).toString(16)}${sent.name ? '-' + sent.name : ''}"`;
  headers['Cache-Control'] = immutable.test(file) ? 'public, max-age=31536000, immutable' : 'no-cache';
  headers.ETag = tag;
  headers['Last-Modified'] = sent.stat.mtime.toUTCString();
  headers.Vary = 'Accept-Encoding';
  const match = req.headers['if-none-match'];
  const since = Date.parse(req.headers['if-modified-since'] ?? '');
  const fresh = match ? match.split(/\s*,\s*/).some((t) => t === tag || t === `W/${tag}` || t === '*')
    : !Number.isNaN(since) && Math.floor(sent.stat.mtimeMs / 1000) <= Math.floor(since / 1000);
  if (fresh) {
    res.writeHead(304, headers).end();
    return;
  }
  headers['Content-Type'] = types[extname(file)] ?? 'application/octet-stream';
  headers['Content-Length'] = sent.stat.size;
  if (sent.name) headers['Content-Encoding'] = sent.name;
  res.writeHead(200, headers);
  if (req.method === 'HEAD') res.end();
  else createReadStream(sent.file).pipe(res);
});
server.on('error', (e) => {
  console.error(`serve.mjs: cannot serve on ${host}:${port}: ${e.message}`);
  process.exit(1);
});
server.listen(port, host, () => {
  const { port: bound } = server.address();
  console.log(`Honey Factory: http://${host}:${bound}/honey-factory.html (serving ${root})`);
});
