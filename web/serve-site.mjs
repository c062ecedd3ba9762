// A static file server for the built site: each file with its type, and its brotli or gzip
// copy (made by the build beside it) to a browser that accepts that encoding. Responses
// carry an ETag and "no-cache", so a browser checks for a new build on every visit (the
// service worker keeps the files for offline play); the tests can ask for "no-store".
//   node web/serve-site.mjs SITE_DIR [--host 127.0.0.1] [--port 8080]
import fs from 'node:fs/promises';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.css': 'text/css; charset=utf-8',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.ico': 'image/x-icon',
};
// Preferred first.
const ENCODINGS = [['br', '.br'], ['gzip', '.gz']];

function accepted(header, name) {
  return String(header || '').split(',').some((part) => {
    const [token, ...params] = part.trim().split(';');
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    return token.trim().toLowerCase() === name && (!q || Number(q.slice(2)) > 0);
  });
}

async function readIfFile(file) {
  try {
    const stat = await fs.stat(file);
    return stat.isFile() ? { body: await fs.readFile(file), stat } : null;
  } catch {
    return null;
  }
}

// The file for a URL path under the root, or null when it lies outside.
function fileFor(root, urlPath, extra) {
  if (extra[urlPath]) return extra[urlPath];
  const candidate = path.resolve(root, '.' + (urlPath.endsWith('/') ? `${urlPath}index.html` : urlPath));
  return candidate.startsWith(root + path.sep) ? candidate : null;
}

// Serves the files under `root` on 127.0.0.1 (or `host`), on `port` (0: one the system
// picks). `extra` maps URL paths to files elsewhere (test pages). `setRoot` serves another
// folder from then on, at the same address; `setDown(true)` closes every connection at once
// and refuses new ones, as a network that is gone.
export async function serveSite(root, { extra = {}, host = '127.0.0.1', port = 0, noStore = false } = {}) {
  let base = path.resolve(root);
  let down = false;
  const server = http.createServer(async (req, res) => {
    if (down) {
      req.socket.destroy();
      return;
    }
    try {
      const urlPath = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
      const file = fileFor(base, urlPath, extra);
      if (!file || (req.method !== 'GET' && req.method !== 'HEAD')) throw new Error('not served');
      const plain = await readIfFile(file);
      if (!plain) throw new Error('not served');
      let encoding = null;
      let found = plain;
      for (const [name, suffix] of ENCODINGS) {
        const copy = accepted(req.headers['accept-encoding'], name) ? await readIfFile(file + suffix) : null;
        if (copy) {
          encoding = name;
          found = copy;
          break;
        }
      }
      const etag = `"${plain.stat.size.toString(16)}-${Math.floor(plain.stat.mtimeMs).toString(16)}${encoding ? `-${encoding}` : ''}"`;
      const headers = {
        'Content-Type': TYPES[path.extname(file).toLowerCase()] || 'application/octet-stream',
        'Cache-Control': noStore ? 'no-store' : 'no-cache',
        Vary: 'Accept-Encoding',
        ETag: etag,
      };
      if (encoding) headers['Content-Encoding'] = encoding;
      if (!noStore && req.headers['if-none-match'] === etag) {
        res.writeHead(304, headers);
        res.end();
        return;
      }
      headers['Content-Length'] = found.body.length;
      res.writeHead(200, headers);
      res.end(req.method === 'HEAD' ? undefined : found.body);
    } catch {
      res.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8', 'Cache-Control': 'no-store' });
      res.end('not found\n');
    }
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, resolve);
  });
  const address = server.address();
  return {
    url: `http://${host}:${address.port}/`,
    setRoot: (folder) => { base = path.resolve(folder); },
    setDown: (value) => {
      down = value;
      if (down) server.closeAllConnections?.();
    },
    close: () => new Promise((resolve) => {
      server.closeAllConnections?.();
      server.close(() => resolve());
    }),
  };
}

function usage(message) {
  console.error(`serve-site: ${message}\nusage: serve-site.mjs SITE_DIR [--host HOST] [--port PORT]`);
  process.exit(2);
}

async function main(argv) {
  let root = null;
  let host = '127.0.0.1';
  let port = 8080;
  for (let i = 0; i < argv.length; ++i) {
    if (argv[i] === '--host' && i + 1 < argv.length) host = argv[++i];
    else if (argv[i] === '--port' && i + 1 < argv.length) port = Number(argv[++i]);
    else if (!root && !argv[i].startsWith('--')) root = argv[i];
    else usage(`unexpected argument '${argv[i]}'`);
  }
  if (!root) usage('no site folder given');
  if (!Number.isInteger(port) || port < 0 || port > 65535) usage(`the port must be a whole number from 0 to 65535`);
  try {
    if (!(await fs.stat(path.join(root, 'index.html'))).isFile()) throw new Error();
  } catch {
    usage(`no index.html in ${root} (make web)`);
  }
  const site = await serveSite(root, { host, port });
  console.log(`Boilerworks on ${site.url} (Ctrl-C stops)`);
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  main(process.argv.slice(2)).catch((error) => {
    console.error(`serve-site: ${error.message}`);
    process.exit(1);
  });
}
